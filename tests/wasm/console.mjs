// tarnik.js under node against the native tarnik --console --sim: the same views for the same
// commands up to the run (the board's line is a pseudo-terminal there, the board-time line
// here), the display after the run, and the same output every time it is run.
//   node console.mjs WASM_BIN NATIVE_BIN EXAMPLES_DIR
import { spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, copyFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, finish } from './check.mjs';

const [wasmBin, nativeBin, examples] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'tarnik-wasm-console-'));
copyFileSync(join(examples, 'hello_lcd.asm'), join(work, 'hello_lcd.asm'));
execFileSync(join(nativeBin, 'tarnikasm'), [join(work, 'hello_lcd.asm')]);
const hex = join(work, 'hello_lcd.hex');

function session(program, commands) {
    // English whatever the machine's locale: node's programs do not read it.
    const r = spawnSync(program[0], [...program.slice(1), '--console', '--sim', hex], {
        input: commands.join('\n') + '\n', encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' },
    });
    // The line's name is the one thing that differs: a pseudo-terminal, or the board in time.
    return { status: r.status, out: r.stdout.replace(/\/dev\/pts\/\d+|simulated board/g, '<line>') };
}

const wasm = ['node', join(wasmBin, 'tarnik.js')];
const stepping = ['step', 'step', 'tover', 'over', 'step', 'next', 'source', 'runto 0112',
                  'help', 'bogus', 'reset', 'step', 'quit'];
const native = session([join(nativeBin, 'tarnik')], stepping);
const first = session(wasm, stepping);
check(first.status === 0 && native.status === 0, `exit status ${first.status}, native ${native.status}`);
check(first.out === native.out, `the session's output differs from native's:\n${first.out}`);

const running = ['step', 'step', 'tover', 'run', 'sleep 1500', 'lcd', 'stop', 'source', 'key 5',
                 'boardreset', 'sleep 100', 'reset', 'lcd', 'quit'];
const ran = session(wasm, running);
check(ran.out.includes('LCD "HELLO, 8051!    " "0E              "'), `the display after the run:\n${ran.out}`);
check(ran.out.includes('State: Stepping'), 'back in step mode after Stop and Reset');
const again = session(wasm, running);
check(again.out === ran.out, 'the same commands gave another output');
rmSync(work, { recursive: true });
finish();
