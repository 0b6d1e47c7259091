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
check(engine.listingText().includes('START:      MOV     SP,#5FH'), 'its listing, whole');
check(hello.listingLines > 20 && engine.listingLines(0, 3).length === 3 &&
      engine.listingLines(hello.listingLines - 1, 10).length === 1, 'its listing, a window of lines');
check(hello.symbols.some((s) => s.name === 'COUNT' && s.kind === 'label' && s.value === 0x010E),
      `its symbols: ${JSON.stringify(hello.symbols)}`);
const faulty = engine.assemble('faulty.asm', '        mov a,#1\n        MOV A,#0x55\n');
check(faulty.status === 1 && faulty.hex === '', 'errors leave the HEX file empty');
check(JSON.stringify(faulty.diagnostics.map((d) => [d.line, d.kind, d.number, d.message, d.note])) ===
      JSON.stringify([[1, 'error', 2, 'ILLEGAL MNEMONIC', 'built-in names are upper case: MOV, A'],
                      [2, 'error', 24, 'ILLEGAL NUMBER FORMAT', 'write 55H']]),
      `the diagnostics: ${JSON.stringify(faulty.diagnostics)}`);
check(engine.assemble('../../escape.asm', '        NOP\n').status === 0, 'a name stays in the folder');

// A session: the editor's program is assembled, loaded and stepped, one call an action.
check(engine.Session.create(9, 22) === null, 'no board 9');
const session = engine.Session.create(1, 22);
const editor = { name: 'hello_lcd.asm', text: source, breakpoints: [], cursorLine: 1 };
let answer = session.act('reset', editor);
check(answer.holds && answer.assembly && answer.assembly.report.includes('Source file: hello_lcd.asm\n'),
      `loaded, the report naming the file: ${answer.assembly.report}`);
let { outcome } = answer;
check(outcome.said.some((s) => s.kind === 'board' && s.text === 'Makerlabs TRNK-1 v1 s2.2 on COM1 (simulated board)'),
      `the board is found: ${JSON.stringify(outcome.said)}`);
let views = outcome.views;
check(views.state === 'Stepping' && outcome.actions.step && !outcome.actions.stop, `state ${views.state}`);
check(views.program.items[0] === '0000: 02 01 00  LJMP  START (0100H)' && views.program.current === 0,
      `the program view: ${views.program.items[0]}`);
check(views.source.line === 5, `the line of the file about to run: ${views.source.line}`);
session.act('step', editor);
answer = session.act('step', editor);
check(!answer.assembly, 'held as it stands: no assembly');
views = answer.outcome.views;
check(views.registers.SP.value === '5F' && views.registers.SP.changed, 'SP changed to 5F');
check(views.registers.PC.value === '0103', `PC ${views.registers.PC.value}`);
check(views.stack.items.length === 16 && views.ram.bytes.length === 128 && views.ram.bytes[0x5F] === 0,
      'the stack and the RAM as numbers');
const tables = engine.tables();
check(tables.keyNames.length === 16 && tables.keyNames[14] === 'ENT', 'the keys by name');
check(tables.keypad[3].join() === 'ESC,0,ENT,D' && tables.pcKeys.Enter === 'ENT', 'the keypad');
check(tables.sfrGrid[3][5] === 'PC' && tables.pswBits[0] === 'CY', 'the panels\' layout');
check(tables.boards.length === 13 && tables.boards[0].title === 'Tarnik, monitor 2.2', 'the boards');
check(tables.keys.some((k) => k.command === 'step' && k.key === 'F7' && k.ctrl && !k.shift),
      `the desktop's keys: ${JSON.stringify(tables.keys)}`);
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
answer = session.act('run', editor);
check(answer.outcome.actions.stop, 'running after Run');
for (let i = 0; i < 30; ++i) {
    session.advance(50); // 1.5 s in animation frames
}
const lcd = session.board(0);
check(lcd.displayOn && lcd.text[0] === 'HELLO, 8051!    ', `the display: ${lcd.text}`);
check(lcd.text[1].trim() === '0E', `counted 14 x 100 ms: ${lcd.text[1]}`);
check(lcd.cells.length === 2 && lcd.cells[0].length === 16 && lcd.cells[0][0].length === 8,
      'the dots of every place');
check(lcd.cells[0][0][0] === 0x11, 'H: dots at the two sides of its top row');
const stopped = session.act('stop', editor);
check(!stopped.outcome.actions.stop && stopped.outcome.views.state === 'Stepping', 'stopped');

// Keys, values and refusals as data.
session.boardInput('press', 14);
check(session.board(0).keys[14], 'ENT held');
session.boardInput('release', 14);
const set = session.setValue('30', '55');
check(set.outcome.answer === '30H = 55H (85.)', `a value set says what it wrote: ${set.outcome.answer}`);
check(session.setValue('A', '300').outcome.refusal === '300 does not fit in A (0 to FFH)', 'a value refused');
const xram = session.externalData('0100', 4, false);
check(xram.rows.length === 1 && xram.rows[0].startsWith('0100: 75 81 5F'), `external data: ${xram.rows}`);
// A run with more faulty lines than the page shows: the first 1,000, and how many more.
const many = engine.assemble('many.asm', '        FOO\n'.repeat(1500));
check(many.diagnostics.length === 1000 && many.moreDiagnostics === 500 &&
      many.report.includes('... and 500 more faulty lines: the listing has every one') &&
      many.listingLines >= 3000, `capped: ${many.diagnostics.length} + ${many.moreDiagnostics}`);
// A failure inside the engine is an error with its words, and the engine goes on.
let failure = '';
try {
    session.act('step', { ...editor, text: 'X' + '\n'.repeat(1) });
} catch (e) {
    failure = String(e);
}
check(failure === '' , `an ordinary refusal is no failure: ${failure}`);
// A lone surrogate goes in as U+FFFD, as a browser's encoder makes it: the quote after it stays.
const lone = engine.assemble('lone.asm', "        DB      '\uD800'\n        END\n");
check(lone.status === 0 && lone.hex.startsWith(':03000000EFBFBD'),
      `a lone surrogate: ${lone.hex} ${JSON.stringify(lone.diagnostics)}`);
// A NUL in the text is text: the assembler's error 47 there, and the lines after it are read.
const nul = engine.assemble('nul.asm', '        NOP\n\0\n        MOV A,#300\n        FOO\n        END\n');
check(nul.status === 1 && nul.diagnostics.map((d) => d.line).join() === '2,3,4',
      `the lines after a NUL: ${JSON.stringify(nul.diagnostics)}`);
// An exercise in words before any check, as tarnik-grade --explain says it.
const sum = readFileSync(new URL('../../examples/exercises/sum.toml', import.meta.url), 'utf8');
const explained = engine.explain('sum.toml', sum);
check(explained.title === 'Sum of two numbers' && explained.task.startsWith('Write a program that reads') &&
      explained.total === 7 && explained.tests[0].given.join('|') === 'keys 1 2 ENT 3 0 ENT|runs until DONE (at most 10 s)' &&
      explained.tests[0].expected.join() === 'LCD line 2: "42"', `explained: ${JSON.stringify(explained.tests[0])}`);
check(engine.explain('bad.toml', 'title = 5\n').error === 'bad.toml:1: title must be a text in quotes', 'a bad exercise');
finish();
