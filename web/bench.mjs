// The page's speed in Chromium, from the built site (sh scripts/web.sh --no-serve first):
//  - first load to a usable editor on localhost, a fresh browser profile each time;
//  - a keystroke to updated diagnostics on a 1,000-line program, after the typing pause;
//  - a Step click to updated views;
//  - the transfer size of the site, gzip -9.
// Medians of several runs. Not a test: it prints figures.
//   node web/bench.mjs
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { button, example, launch, openPage, setProgram, startServer, TOP } from './tests/helpers.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const site = await startServer();

// First load: navigation start to the page saying it is ready (the engine compiled, the editor up).
const loads = [];
const parts = { script: [], engine: [], page: [] };
for (let i = 0; i < 5; i++) {
    const context = await launch();
    const page = await openPage(context, site.url);
    const marks = await page.evaluate(() => Object.fromEntries(
        ['script', 'engine', 'ready'].map((name) => [name, performance.getEntriesByName(name)[0].startTime])));
    loads.push(marks.ready);
    parts.script.push(marks.script);
    parts.engine.push(marks.engine - marks.script);
    parts.page.push(marks.ready - marks.engine);
    await context.close();
}
console.log(`first load to a usable editor: ${median(loads).toFixed(0)} ms (median of 5; goal < 1000)`);
console.log(`  of which: to the script running (HTML, the JavaScript fetched and parsed) ${median(parts.script).toFixed(0)} ms, `
    + `the engine fetched, compiled and its tables up ${median(parts.engine).toFixed(0)} ms, `
    + `the page started (editor, first assembly) ${median(parts.page).toFixed(0)} ms`);

const context = await launch();
const page = await openPage(context, site.url);

// A 1,000-line program: diagnostics after each keystroke, measured by the page around its own
// work once the pause has passed.
const work = mkdtempSync(join(tmpdir(), 'tarnik-bench-'));
execFileSync('python3', [join(TOP, 'bench/gen_source.py'), '1000', join(work, 'gen.asm')]);
const program = readFileSync(join(work, 'gen.asm'), 'latin1');
rmSync(work, { recursive: true });
await setProgram(page, program);
await page.waitForTimeout(600);
const diagnoses = [];
for (let i = 0; i < 9; i++) {
    const before = await page.evaluate(() => performance.getEntriesByName('diagnose').length);
    await page.keyboard.type(i % 2 ? '\b' : ' ');
    await page.waitForFunction((n) => performance.getEntriesByName('diagnose').length > n, before);
    diagnoses.push(await page.evaluate(() => performance.getEntriesByName('diagnose').at(-1).duration));
}
console.log(`a keystroke to updated diagnostics, 1,000 lines: ${median(diagnoses).toFixed(1)} ms after the pause (median of 9; goal < 50)`);

// A Step: the click's handling, from the command to the redrawn views.
await setProgram(page, example('hello_lcd.asm'));
await button(page, 'Step').click(); // assembles, finds the board, downloads, then steps
const load = await page.evaluate(() => performance.getEntriesByName('command step').at(-1).duration);
console.log(`the first command, which loads the program: ${load.toFixed(0)} ms`);
const steps = [];
for (let i = 0; i < 50; i++) {
    await button(page, 'Step').click();
    steps.push(await page.evaluate(() => performance.getEntriesByName('command step').at(-1).duration));
}
console.log(`a Step click to updated views: ${median(steps).toFixed(2)} ms (median of 50; goal < 16)`);
await context.close();
site.server.close();

// What a first visit transfers.
let plain = 0;
let packed = 0;
const walk = (dir) => {
    for (const name of readdirSync(dir)) {
        const path = join(dir, name);
        if (statSync(path).isDirectory()) {
            walk(path);
        } else {
            const bytes = readFileSync(path);
            plain += bytes.length;
            packed += gzipSync(bytes, { level: 9 }).length;
        }
    }
};
walk(join(TOP, 'build-wasm/site'));
console.log(`transfer size: ${(plain / 1024).toFixed(0)} KB, ${(packed / 1024).toFixed(0)} KB gzip -9 (goal < 1 MB)`);
