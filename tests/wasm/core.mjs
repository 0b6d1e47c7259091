// The core in WebAssembly against the native one on the benchmark's instruction mix, as it is
// and with timers 0 and 1 running and their interrupts taken: the same instructions, machine
// cycles and RAM at the end (the two builds dispatch the opcodes differently).
//   node core.mjs WASM_BIN NATIVE_BIN MIX_ASM
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, finish } from './check.mjs';

const [wasmBin, nativeBin, mix] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'tarnik-wasm-core-'));

// What a run did, without its speed.
function workDone(output) {
    const counts = output.match(/unpaced: (\d+) instructions, (\d+) machine cycles/);
    const ram = output.match(/iram 30-3F:[ 0-9A-F]+/);
    return counts && ram ? `${counts[1]} instructions, ${counts[2]} cycles, ${ram[0]}` : output;
}

for (const timers of [0, 1]) {
    const source = join(work, `mix${timers}.asm`);
    writeFileSync(source, `TIMERS  EQU     ${timers}\n` + readFileSync(mix, 'utf8'));
    execFileSync(join(nativeBin, 'tarnikasm'), [source]);
    const hex = join(work, `mix${timers}.hex`);
    const native = workDone(execFileSync(join(nativeBin, 'core51_bench'), [hex], { encoding: 'utf8' }));
    const wasm = workDone(execFileSync('node', [join(wasmBin, 'core51_bench.js'), hex], { encoding: 'utf8' }));
    check(/^\d+ instructions/.test(native), `the native run printed: ${native}`);
    check(wasm === native, `timers ${timers}: WebAssembly ${wasm}, native ${native}`);
}
rmSync(work, { recursive: true });
finish();
