// The bytes from the board, between the page (which reads the serial port) and the engine's
// worker (whose reads block, as a desktop's serial reads do). A ring in shared memory: the page
// adds what the port delivers and wakes the worker; the worker takes it within its time-outs.
// What arrives while the ring is full is lost, as a UART's overrun loses it.

export const BAUD = 57600;
export const BITS_PER_BYTE = 10; // a start bit, 8 data bits, a stop bit

const SIZE = 65536;
const WRITTEN = 0; // bytes added since the start, modulo 2^32
const TAKEN = 1; // bytes taken
const LOST = 2; // 1 once the port is gone
const NEVER = 3; // stays 0: what a pause waits on

export function newLineBuffer(): SharedArrayBuffer {
    return new SharedArrayBuffer(16 + SIZE);
}

export class LineBuffer {
    private readonly control: Int32Array;
    private readonly bytes: Uint8Array;

    constructor(shared: SharedArrayBuffer) {
        this.control = new Int32Array(shared, 0, 4);
        this.bytes = new Uint8Array(shared, 16, SIZE);
    }

    private waiting(): number {
        return (Atomics.load(this.control, WRITTEN) - Atomics.load(this.control, TAKEN)) >>> 0;
    }

    // The page's side: bytes from the port.
    add(chunk: Uint8Array): void {
        const written = Atomics.load(this.control, WRITTEN);
        const room = SIZE - this.waiting();
        const count = Math.min(room, chunk.length);
        for (let i = 0; i < count; i++) this.bytes[((written + i) >>> 0) % SIZE] = chunk[i];
        Atomics.store(this.control, WRITTEN, (written + count) | 0);
        Atomics.notify(this.control, WRITTEN);
    }

    // The page's side: the port is gone; a read waiting now returns at once.
    lose(): void {
        Atomics.store(this.control, LOST, 1);
        Atomics.notify(this.control, WRITTEN);
    }

    lost(): boolean {
        return Atomics.load(this.control, LOST) !== 0;
    }

    // The worker's side: bytes left from before are not the answer to what is sent next.
    discard(): void {
        Atomics.store(this.control, TAKEN, Atomics.load(this.control, WRITTEN));
    }

    // The worker's side: fills target, returning when it is full, when interval milliseconds
    // pass after a byte without the next, or total milliseconds after the start; how many came.
    receive(target: Uint8Array, total: number, interval: number): number {
        const deadline = performance.now() + total;
        let got = 0;
        while (got < target.length && !this.lost()) {
            const written = Atomics.load(this.control, WRITTEN);
            const taken = Atomics.load(this.control, TAKEN);
            const available = (written - taken) >>> 0;
            if (available > 0) {
                const count = Math.min(available, target.length - got);
                for (let i = 0; i < count; i++) target[got + i] = this.bytes[((taken + i) >>> 0) % SIZE];
                Atomics.store(this.control, TAKEN, (taken + count) | 0);
                got += count;
                continue;
            }
            const left = deadline - performance.now();
            const wait = got > 0 ? Math.min(left, interval) : left;
            if (wait <= 0) break;
            if (Atomics.wait(this.control, WRITTEN, written, wait) === 'timed-out' && this.waiting() === 0) break;
        }
        return got;
    }

    // The worker's side: a pause of the protocol's.
    pause(milliseconds: number): void {
        Atomics.wait(this.control, NEVER, 0, milliseconds);
    }
}
