// The line's worker: where the browser gives workers its serial ports, the board's port is
// opened and its bytes moved here, so that none waits while the page draws.
import { LineBuffer } from './line_buffer';
import { PortPump, webSerial } from './port_pump';
import type { PortInfo } from './port_pump';

// index and info: the port the student chose, as the page's list of allowed ports has it.
export type LineRequest =
    | { kind: 'open'; line: SharedArrayBuffer; index: number; info: PortInfo; writes: MessagePort }
    | { kind: 'close' };
// unreachable: this browser's workers have no serial ports, or not that one; the page moves
// the bytes itself.
export type LineMessage =
    | { kind: 'opened' }
    | { kind: 'unreachable' }
    | { kind: 'failed'; reason: string }
    | { kind: 'lost' }
    | { kind: 'closed' };

const post = (message: LineMessage, transfer: Transferable[] = []) => self.postMessage(message, { transfer });
let pump: PortPump | null = null;

async function open(request: Extract<LineRequest, { kind: 'open' }>): Promise<void> {
    const ports = await webSerial()?.getPorts().catch(() => []) ?? [];
    const same = (info: PortInfo) =>
        info.usbVendorId === request.info.usbVendorId && info.usbProductId === request.info.usbProductId;
    const chosen = ports[request.index];
    const port = chosen && same(chosen.getInfo()) ? chosen : ports.find((p) => same(p.getInfo()));
    if (!port) {
        post({ kind: 'unreachable' });
        return;
    }
    try {
        pump = await PortPump.open(port, new LineBuffer(request.line), request.writes, () => post({ kind: 'lost' }));
        post({ kind: 'opened' });
    } catch (failure) {
        post({ kind: 'failed', reason: failure instanceof Error ? failure.message : String(failure) });
    }
}

self.onmessage = async (event: MessageEvent<LineRequest>) => {
    const request = event.data;
    if (request.kind === 'open') {
        await open(request);
    } else {
        await pump?.close();
        pump = null;
        post({ kind: 'closed' });
    }
};
