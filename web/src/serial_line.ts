// A real board on a serial port of the browser's (Web Serial). The debugging session runs in
// the engine's worker with the desktop's protocol, retries and time-outs, its reads blocking on
// the line buffer; the port's bytes are moved by the line's worker, or by the page where the
// browser gives workers no serial ports. The page's side never blocks: it only answers.
import type { Answer, PageSession } from './engine';
import { LineBuffer, newLineBuffer } from './line_buffer';
import type { SessionMethod, WorkerMessage, WorkerRequest } from './board_worker';
import type { LineMessage, LineRequest } from './line_worker';
import { PortPump, webSerial } from './port_pump';
import type { SerialPortLike } from './port_pump';
import { language, t } from './texts';

export { webSerial };
export type { SerialPortLike };

export const noWebSerial = () => t('A real board connects from Chrome, Edge or Opera on a computer, which have Web '
    + 'Serial; the simulated board works in every browser.');

const hex4 = (n: number) => n.toString(16).toUpperCase().padStart(4, '0');

// As the status line names the port: "USB serial 0403:6001", or "USB serial" when the browser
// does not say which adapter it is.
export function portName(port: SerialPortLike): string {
    const { usbVendorId, usbProductId } = port.getInfo();
    return usbVendorId !== undefined && usbProductId !== undefined
        ? t('USB serial %1:%2', hex4(usbVendorId), hex4(usbProductId)) : t('USB serial');
}

// The session in the worker: each call a message, each answer in the order asked.
class WorkerSession implements PageSession {
    readonly real = true;
    private next = 1;
    private readonly pending = new Map<number, { resolve: (value: never) => void; reject: (reason: Error) => void }>();

    constructor(private readonly worker: Worker) {
        worker.addEventListener('message', (event: MessageEvent<WorkerMessage>) => {
            const message = event.data;
            if (message.kind !== 'answer') return;
            const waiting = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (message.failure !== undefined) waiting?.reject(new Error(message.failure));
            else waiting?.resolve(message.value as never);
        });
    }

    private call<T>(method: SessionMethod, ...args: unknown[]): Promise<T> {
        const id = this.next++;
        return new Promise<T>((resolve, reject) => {
            this.pending.set(id, { resolve: resolve as (value: never) => void, reject });
            this.worker.postMessage({ kind: 'call', id, method, args } satisfies WorkerRequest);
        });
    }

    // The worker is gone: nothing asked will be answered.
    abandon(): void {
        for (const waiting of this.pending.values()) waiting.reject(new Error(t('the board was disconnected')));
        this.pending.clear();
    }

    act = (...args: Parameters<PageSession['act']>) => this.call<Answer>('act', ...args);
    edited = () => void this.call('edited');
    breakpointAtLine = (...args: Parameters<PageSession['breakpointAtLine']>) => this.call<Answer>('breakpointAtLine', ...args);
    breakpoint = (...args: Parameters<PageSession['breakpoint']>) => this.call<Answer>('breakpoint', ...args);
    setValue = (...args: Parameters<PageSession['setValue']>) => this.call<Answer>('setValue', ...args);
    boardInput = (...args: Parameters<PageSession['boardInput']>) => this.call<Answer>('boardInput', ...args);
    resetStopwatch = () => this.call<Answer>('resetStopwatch');
    goToPoint = (index: number) => this.call<Answer>('goToPoint', index);
    externalData = (...args: Parameters<PageSession['externalData']>) =>
        this.call<Awaited<ReturnType<PageSession['externalData']>>>('externalData', ...args);
    board = () => null;
    advance = (milliseconds: number) => this.call<Awaited<ReturnType<PageSession['advance']>>>('advance', milliseconds);
    live = () => this.call<Answer>('live');
    delete = () => void this.call('delete').catch(() => undefined);
}

// Who moves the port's bytes: the line's worker, or the page. writes: the engine's worker's
// way to them.
interface Mover {
    writes: MessagePort;
    close(): Promise<void>;
}

// The line's worker, when this browser's workers reach the port; null when they do not, or
// when the worker cannot start.
async function moveInWorker(port: SerialPortLike, shared: SharedArrayBuffer, lost: () => void): Promise<Mover | null> {
    const index = (await webSerial()!.getPorts()).indexOf(port);
    const worker = new Worker(new URL('./line_worker.ts', import.meta.url), { type: 'module' });
    const channel = new MessageChannel();
    const first = await new Promise<LineMessage | null>((resolve) => {
        worker.addEventListener('error', () => resolve(null));
        worker.addEventListener('message', (event: MessageEvent<LineMessage>) => {
            if (event.data.kind === 'lost') lost();
            else resolve(event.data);
        });
        worker.postMessage({ kind: 'open', line: shared, index, info: port.getInfo(), writes: channel.port1 } satisfies LineRequest,
            [channel.port1]);
    });
    if (first?.kind !== 'opened') {
        worker.terminate();
        if (first?.kind === 'failed') throw new Error(first.reason);
        return null;
    }
    return {
        writes: channel.port2,
        async close() {
            const closed = new Promise<void>((resolve) => worker.addEventListener('message', (event: MessageEvent<LineMessage>) => {
                if (event.data.kind === 'closed') resolve();
            }));
            worker.postMessage({ kind: 'close' } satisfies LineRequest);
            await Promise.race([closed, new Promise((resolve) => setTimeout(resolve, 1000))]);
            worker.terminate();
        },
    };
}

// The page moves the bytes itself.
async function moveInPage(port: SerialPortLike, shared: SharedArrayBuffer, lost: () => void): Promise<Mover> {
    const channel = new MessageChannel();
    const pump = await PortPump.open(port, new LineBuffer(shared), channel.port1, lost);
    return { writes: channel.port2, close: () => pump.close() };
}

export class BoardOnPort {
    // Opens the port as the board needs it and starts the session's worker on it; throws an
    // Error that says why the port could not be opened. lost: the port is gone.
    static async open(port: SerialPortLike, lost: () => void): Promise<BoardOnPort> {
        const shared = newLineBuffer();
        const mover = await moveInWorker(port, shared, lost) ?? await moveInPage(port, shared, lost);
        return new BoardOnPort(mover, shared, portName(port));
    }

    readonly session: WorkerSession;
    private readonly worker: Worker;

    private constructor(private readonly mover: Mover, shared: SharedArrayBuffer, name: string) {
        this.worker = new Worker(new URL('./board_worker.ts', import.meta.url), { type: 'module' });
        this.session = new WorkerSession(this.worker);
        this.worker.postMessage({ kind: 'open', line: shared, portName: name, writes: mover.writes, language: language() } satisfies WorkerRequest,
            [mover.writes]);
    }

    // Lets the port go: the session ends, the port is closed for another program or a reconnect.
    async close(): Promise<void> {
        this.worker.terminate();
        this.session.abandon();
        await this.mover.close();
    }
}
