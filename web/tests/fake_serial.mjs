// The browser's serial port for the tests: an init script gives the page a navigator.serial
// whose port streams its bytes through the WebSocket bridge to tarnik-board's line (at
// /board-line of the page's own server), so that the page's own code for a real port (its
// streams, its signals, its close) is what runs.
// A port chosen once is granted for the next visits of the same profile, as a browser keeps
// it; __serial counts the chooser's openings and keeps what was asked of the port, and the
// page's turns: from each chunk in to the next write out (for the benchmark). The same script
// serves the line's worker (granted: the page's choice is known there).
import { cpSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function fakeSerial({ vendor, product, granted: known = false }) {
    const url = `${location.origin.replace(/^http/, 'ws')}/board-line`;
    const record = { choosers: 0, options: null, signals: {}, closed: 0, turns: [] };
    let lastIn = 0;
    globalThis.__serial = record;
    const lost = () => new DOMException('The device has been lost.', 'NetworkError');

    class Port {
        readable = null;
        writable = null;
        socket = null;

        getInfo() {
            return vendor === undefined ? {} : { usbVendorId: vendor, usbProductId: product };
        }

        async open(options) {
            if (this.socket) throw new DOMException('The port is already open.', 'InvalidStateError');
            record.options = options;
            const socket = new WebSocket(url);
            socket.binaryType = 'arraybuffer';
            await new Promise((resolve, reject) => {
                socket.onopen = resolve;
                socket.onerror = () => reject(new DOMException('Failed to open serial port.', 'NetworkError'));
            });
            this.socket = socket;
            this.readable = new ReadableStream({
                start: (controller) => {
                    socket.onmessage = (event) => {
                        lastIn = performance.now();
                        controller.enqueue(new Uint8Array(event.data));
                    };
                    // Unplugged: the streams fail and the port has none.
                    socket.onclose = () => {
                        this.readable = null;
                        this.writable = null;
                        try { controller.error(lost()); } catch { /* cancelled already */ }
                    };
                },
            });
            this.writable = new WritableStream({
                write: (chunk) => {
                    if (socket.readyState !== WebSocket.OPEN) throw lost();
                    record.turns.push(performance.now() - lastIn);
                    socket.send(chunk);
                },
            });
        }

        async setSignals(signals) {
            Object.assign(record.signals, signals);
        }

        async close() {
            record.closed++;
            const socket = this.socket;
            this.socket = null;
            this.readable = null;
            this.writable = null;
            if (socket) {
                socket.onclose = null;
                socket.close();
            }
        }
    }

    const granted = known || globalThis.localStorage?.getItem('granted-port') ? [new Port()] : [];
    const serial = {
        async getPorts() {
            return granted;
        },
        async requestPort() {
            record.choosers++;
            localStorage.setItem('granted-port', '1');
            const port = new Port();
            granted.splice(0, granted.length, port);
            return port;
        },
    };
    Object.defineProperty(Object.getPrototypeOf(navigator), 'serial', { get: () => serial, configurable: true });
}

// A copy of the site whose line worker has the same stand-in in front of its script, as the
// browser's own serial ports are there in current Chrome. Answers the copy's folder.
export function siteWithSerialInWorkers(site, options) {
    const copy = mkdtempSync(join(tmpdir(), 'tarnik-site-'));
    cpSync(site, copy, { recursive: true });
    const assets = join(copy, 'assets');
    const worker = readdirSync(assets).find((name) => /^line_worker-.*\.js$/.test(name));
    const script = join(assets, worker);
    writeFileSync(script, `(${fakeSerial})(${JSON.stringify({ ...options, granted: true })});\n${readFileSync(script, 'utf8')}`);
    return copy;
}

// A browser without Web Serial (Firefox, Safari, a phone).
export function noSerial() {
    delete Navigator.prototype.serial;
}
