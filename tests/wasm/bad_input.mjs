// What the native tarnikasm and tarnik refuse, tarnikasm.js and tarnik.js refuse alike: the
// same message, the same exit status, and no file written that the native program leaves.
//   node bad_input.mjs WASM_BIN NATIVE_BIN
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, existsSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, finish } from './check.mjs';

const [wasmBin, nativeBin] = process.argv.slice(2);

// A fresh folder with a few sources and traps, for one run.
function folder() {
    const dir = mkdtempSync(join(tmpdir(), 'tarnik-wasm-bad-'));
    writeFileSync(join(dir, 'ok.asm'), '        NOP\n');
    writeFileSync(join(dir, 'prog.hex'), '        NOP\n');
    writeFileSync(join(dir, 'locked.asm'), '        NOP\n');
    mkdirSync(join(dir, 'locked.lst'));
    writeFileSync(join(dir, 'full.asm'), '        NOP\n');
    symlinkSync('/dev/full', join(dir, 'full.hex'));
    writeFileSync(join(dir, 'faulty.asm'), '        MOV A,#300\n        mov a,b\n');
    mkdirSync(join(dir, 'adir.asm'));
    return dir;
}

function run(program, args, input) {
    const dir = folder();
    // English whatever the machine's locale: node's programs do not read it.
    const r = spawnSync(program[0], [...program.slice(1), ...args], {
        cwd: dir, input: input ?? '', encoding: 'latin1', env: { ...process.env, LC_ALL: 'C.UTF-8' },
    });
    const files = readdirSync(dir).sort().join(' ');
    rmSync(dir, { recursive: true });
    return { status: r.status, out: (r.stdout + r.stderr).split(dir).join('<dir>'), files };
}

const cases = [
    ['tarnikasm', []],
    ['tarnikasm', ['nothere.asm']],
    ['tarnikasm', ['prog.hex']],
    ['tarnikasm', ['adir.asm']],
    ['tarnikasm', ['locked.asm']],
    ['tarnikasm', ['full.asm']],
    ['tarnikasm', ['faulty.asm']],
    ['tarnikasm', ['--diagnostics=gnu', 'faulty.asm']],
    ['tarnikasm', ['--bogus', 'ok.asm']],
    ['tarnikasm', ['--help']],
    ['tarnik', ['--console', '--sim', '--model', '7']],
    ['tarnik', ['--console', '--sim', '--monitor', '99']],
    ['tarnik', ['--bogus']],
    ['tarnik', ['--port', '99=/x']],
    ['tarnik', ['--disasm', 'nothere.hex']],
    ['tarnik', ['--disasm', 'prog.hex']],
];
for (const [name, args] of cases) {
    const native = run([join(nativeBin, name)], args);
    const wasm = run(['node', join(wasmBin, name + '.js')], args);
    const what = `${name} ${args.join(' ')}`;
    check(wasm.status === native.status, `${what}: exit status ${wasm.status}, native ${native.status}`);
    check(wasm.out === native.out, `${what}: output\n${wasm.out}\n--- native:\n${native.out}`);
    check(wasm.files === native.files, `${what}: files ${wasm.files}, native ${native.files}`);
}
// Only the console on the simulated board is there: anything else is refused plainly.
const windowless = run(['node', join(wasmBin, 'tarnik.js')], ['ok.hex']);
check(windowless.status === 2 && windowless.out.includes('only the console on the simulated board'),
      `tarnik.js without --console --sim: ${windowless.out}`);
finish();
