// The engine's worker for a real board: the debugging session runs here, and its reads of the
// serial line block on the line buffer the page fills from the port, as a desktop's reads block
// on the device. The page never waits on the wire; the session's code is the desktop's.
import { loadEngine } from './engine';
import type { Session } from './engine';
import { BAUD, BITS_PER_BYTE, LineBuffer } from './line_buffer';
import { setLanguage, t } from './texts';
import type { Language } from './texts';

// What the page asks: first the port's line, then the session's calls, in order.
export type WorkerRequest =
    | { kind: 'open'; line: SharedArrayBuffer; portName: string; writes: MessagePort; language: Language }
    | { kind: 'call'; id: number; method: SessionMethod; args: unknown[] };
// What the worker answers: a call's answer. The bytes for the port go through writes, to
// whoever moves the port's bytes.
export type WorkerMessage = { kind: 'answer'; id: number; value?: unknown; failure?: string };

export const SESSION_METHODS = ['act', 'edited', 'breakpointAtLine', 'breakpoint', 'setValue', 'boardInput',
    'resetStopwatch', 'goToPoint', 'externalData', 'advance', 'live', 'delete'] as const;
export type SessionMethod = typeof SESSION_METHODS[number];

const post = (message: WorkerMessage, transfer: Transferable[] = []) => self.postMessage(message, { transfer });
let session: Session | null = null;

async function open(shared: SharedArrayBuffer, portName: string, writes: MessagePort, language: Language): Promise<void> {
    const engine = await loadEngine();
    setLanguage(language);
    engine.setLanguage(language);
    const line = new LineBuffer(shared);
    line.discard();
    (engine as unknown as { port: unknown }).port = {
        // Handed over, then the write lasts as long as its bytes take on the line.
        send(bytes: Uint8Array) {
            const onLine = performance.now() + bytes.length * BITS_PER_BYTE * 1000 / BAUD;
            writes.postMessage(bytes, [bytes.buffer]);
            line.pause(onLine - performance.now());
        },
        receive: (target: Uint8Array, total: number, interval: number) => line.receive(target, total, interval),
        lost: () => line.lost(),
        pause: (milliseconds: number) => line.pause(milliseconds),
    };
    session = engine.Session.onPort(portName);
}

function call(id: number, method: SessionMethod, args: unknown[]): void {
    try {
        if (!session || !SESSION_METHODS.includes(method)) throw new Error(t('there is no session on the port'));
        const value = (session[method] as (...a: unknown[]) => unknown)(...args);
        post({ kind: 'answer', id, value });
    } catch (failure) {
        post({ kind: 'answer', id, failure: failure instanceof Error ? failure.message : String(failure) });
    }
}

// One request at a time, in the order they came: the engine is loaded before the first call.
let queue = Promise.resolve();
self.onmessage = (event: MessageEvent<WorkerRequest>) => {
    const request = event.data;
    // An engine that failed to load leaves no session: each call then answers why.
    queue = queue.then(() => request.kind === 'open'
        ? open(request.line, request.portName, request.writes, request.language)
        : call(request.id, request.method, request.args)).catch(() => undefined);
};
