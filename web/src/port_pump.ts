// A serial port opened as the board needs it (57,600 baud, 8N1, DTR and RTS on), its bytes
// moved both ways: what the port delivers goes into the line buffer, where the engine's worker
// reads it; what the engine's worker sends comes through a message port and is written. It runs
// in the line's own worker where the browser gives workers the serial ports, so that no byte
// waits for the page's drawing; in the page otherwise.
import { BAUD, LineBuffer } from './line_buffer';
import { t } from './texts';

// What the page uses of the Web Serial API.
export interface PortInfo { usbVendorId?: number; usbProductId?: number }
export interface SerialPortLike {
    open(options: { baudRate: number; dataBits: number; stopBits: number; parity: string; flowControl: string;
        bufferSize?: number }): Promise<void>;
    setSignals(signals: { dataTerminalReady?: boolean; requestToSend?: boolean }): Promise<void>;
    readonly readable: ReadableStream<Uint8Array> | null;
    readonly writable: WritableStream<Uint8Array> | null;
    getInfo(): PortInfo;
    close(): Promise<void>;
}
export interface WebSerial {
    requestPort(): Promise<SerialPortLike>;
    getPorts(): Promise<SerialPortLike[]>;
}

// The browser's serial ports, in a page or a worker; null where there are none.
export function webSerial(): WebSerial | null {
    return (navigator as { serial?: WebSerial }).serial ?? null;
}

// Why a port could not be opened, for the student.
function openProblem(failure: unknown): string {
    const name = failure instanceof DOMException ? failure.name : '';
    if (name === 'InvalidStateError') return t('The port is open already, in this page or another tab.');
    return t('The port could not be opened: another program may be using it (tarnik, a terminal), '
        + 'or on Linux you may need to be in the dialout group. See The board guide, "From the browser".');
}

export class PortPump {
    private writer: WritableStreamDefaultWriter<Uint8Array> | null;
    private reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
    private closing = false;

    // Opens the port; throws an Error that says why it could not. lost: the port is gone.
    static async open(port: SerialPortLike, line: LineBuffer, writes: MessagePort, lost: () => void): Promise<PortPump> {
        try {
            await port.open({ baudRate: BAUD, dataBits: 8, stopBits: 1, parity: 'none', flowControl: 'none',
                bufferSize: 65536 });
        } catch (failure) {
            throw new Error(openProblem(failure));
        }
        try {
            await port.setSignals({ dataTerminalReady: true, requestToSend: true });
        } catch {
            // An adapter without modem lines: the board is reached without them.
        }
        return new PortPump(port, line, writes, lost);
    }

    private constructor(private readonly port: SerialPortLike, private readonly line: LineBuffer,
                        private readonly writes: MessagePort, private readonly lost: () => void) {
        this.writer = port.writable?.getWriter() ?? null;
        writes.onmessage = (event: MessageEvent<Uint8Array>) => {
            this.writer?.write(event.data).catch(() => this.gone());
        };
        void this.pump();
    }

    // A framing or parity error ends a stream and the port gives a new one; a lost device
    // gives none.
    private async pump(): Promise<void> {
        while (this.port.readable && !this.closing) {
            const reader = this.port.readable.getReader();
            this.reader = reader;
            try {
                for (;;) {
                    const { value, done } = await reader.read();
                    if (done) break;
                    if (value) this.line.add(value);
                }
            } catch {
                // A line error: its bytes are lost and the protocol's retries take over.
            } finally {
                reader.releaseLock();
            }
        }
        this.gone();
    }

    private gone(): void {
        if (this.closing) return;
        this.closing = true;
        this.line.lose();
        this.lost();
    }

    // Lets the port go, for another program or a reconnect.
    async close(): Promise<void> {
        this.closing = true;
        this.line.lose();
        this.writes.close();
        await this.reader?.cancel().catch(() => undefined);
        this.writer?.releaseLock();
        this.writer = null;
        await this.port.close().catch(() => undefined);
    }
}
