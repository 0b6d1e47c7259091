// The page's engine, imported as the page imports it: assemble a program, debug it on the
// simulated board, run it and read the board, every view as data.
//   node engine.mjs ENGINE_MJS EXAMPLES_DIR
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, finish } from './check.mjs';

const [enginePath, examples] = process.argv.slice(2);
// emscripten 3.1.6's ES module looks for CommonJS's require and __dirname under node, and
// would fetch its .wasm by URL: it is given the bytes.
globalThis.require = createRequire(import.meta.url);
globalThis.__dirname = dirname(resolve(enginePath));
const { default: createTarnikEngine } = await import(pathToFileURL(enginePath).href);
const engine = await createTarnikEngine({
    wasmBinary: readFileSync(enginePath.replace(/\.mjs$/, '.wasm')),
});

// The assembler: files and diagnostics with their lines.
const source = readFileSync(join(examples, 'hello_lcd.asm'), 'latin1');
const hello = engine.assemble('hello_lcd.asm', source);
check(hello.status === 0 && hello.diagnostics.length === 0, `hello_lcd assembles: ${hello.report}`);
check(hello.hex.startsWith(':03000000020100FA\r\n'), `its HEX file: ${hello.hex.slice(0, 40)}`);
check(hello.listing.includes('START:      MOV     SP,#5FH'), 'its listing');
check(hello.symbols.some((s) => s.name === 'COUNT' && s.kind === 'label' && s.value === 0x010E),
      `its symbols: ${JSON.stringify(hello.symbols)}`);
const faulty = engine.assemble('faulty.asm', '        mov a,#1\n        MOV A,#0x55\n');
check(faulty.status === 1 && faulty.hex === '', 'errors leave the HEX file empty');
check(JSON.stringify(faulty.diagnostics.map((d) => [d.line, d.kind, d.number, d.message, d.note])) ===
      JSON.stringify([[1, 'error', 2, 'ILLEGAL MNEMONIC', 'built-in names are upper case: MOV, A'],
                      [2, 'error', 24, 'ILLEGAL NUMBER FORMAT', 'write 55H']]),
      `the diagnostics: ${JSON.stringify(faulty.diagnostics)}`);
check(engine.assemble('../../escape.asm', '        NOP\n').status === 0, 'a name stays in the folder');

// A session: the board is found, the program downloaded and stepped.
check(engine.Session.create(9, 22) === null && !engine.boardExists(9, 22), 'no board 9');
const session = engine.Session.create(1, 22);
const loaded = session.load('hello_lcd.hex', hello.hex, hello.listing);
check(loaded.output.includes('Board: Makerlabs TRNK-1 v1 s2.2 on COM1 (simulated board)'),
      `the board is found: ${loaded.output}`);
let views = session.views();
check(views.state === 'Stepping' && views.enabled.trace && !views.enabled.stop, `state ${views.state}`);
check(views.program.items[0] === '0000: 02 01 00  LJMP  0100H' && views.program.current === 0,
      `the program view: ${views.program.items[0]}`);
check(views.source.items[views.source.current].includes('LJMP    START'), 'the source pane');
check(views.source.line === 5, `the line of the file about to run: ${views.source.line}`);
session.command('step');
session.command('step');
views = session.views();
check(views.registers.SP.value === '5F' && views.registers.SP.changed, 'SP changed to 5F');
check(views.registers.PC.value === '0103', `PC ${views.registers.PC.value}`);
check(views.stack.items.length === 16 && views.ram.items.length === 16, 'the stack and the RAM');
const tables = engine.tables();
check(tables.keyNames.length === 16 && tables.keyNames[14] === 'ENT', 'the keys by name');
check(tables.sfrGrid[3][5] === 'PC' && tables.pswBits[0] === 'CY', 'the panels\' layout');
check(tables.words.some((w) => w.name === 'T1' && w.kind === 'bit' && w.description === 'the bit P3.5'),
      'the built-in words');
const mul = tables.instructions.find((i) => i.mnemonic === 'MUL');
check(mul && mul.forms[0].text === 'MUL AB' && mul.forms[0].cycles === 4, 'the instructions\' facts');
check(tables.routines.length === 22 && tables.routines[0].name === 'WRITE_TEXT', 'the routines');
const tokens = engine.tokens('LOOP:   MOV A,#\'ż\' ; żółw');
check(JSON.stringify(tokens) === JSON.stringify([[0, 5, 'label'], [8, 11, 'mnemonic'],
      [12, 13, 'register'], [13, 14, 'operator'], [14, 15, 'operator'], [15, 18, 'string'],
      [19, 25, 'comment']]), `tokens in the line's own offsets: ${JSON.stringify(tokens)}`);

// Run: the board runs only as the page advances it.
session.command('run');
check(session.running(), 'running after Run');
for (let i = 0; i < 30; ++i) {
    session.advance(50); // 1.5 s in animation frames
}
const lcd = session.board(0);
check(lcd.displayOn && lcd.text[0] === 'HELLO, 8051!    ', `the display: ${lcd.text}`);
check(lcd.text[1].trim() === '0E', `counted 14 x 100 ms: ${lcd.text[1]}`);
check(lcd.cells.length === 2 && lcd.cells[0].length === 16 && lcd.cells[0][0].length === 8,
      'the dots of every place');
check(lcd.cells[0][0][0] === 0x11, 'H: dots at the two sides of its top row');
const stopped = session.command('stop');
check(!session.running() && session.views().state === 'Stepping', `stopped: ${stopped.output}`);

// Keys and messages.
session.command('press ENT');
check(session.board(0).keys[14], 'ENT held');
session.command('release ENT');
const unknown = session.command('bogus');
check(unknown.output.includes('bogus: unknown command'), 'an unknown command is told');
const noFile = session.command('open /work/none.hex');
check(noFile.messages.length === 1 && noFile.messages[0].caption === ' Error! ', 'a message as data');
finish();
