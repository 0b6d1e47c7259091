// The real board from the page: tarnik-board's simulated board, running the real monitor at the
// real line speed, behind the WebSocket bridge, reached through a navigator.serial that streams
// the port's bytes through it. The page's code for a real port is what runs: the port opened as
// the board needs it, the worker that waits on the wire, the desktop's protocol and messages.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startBridge } from '../bridge.mjs';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { fakeSerial, noSerial, siteWithSerialInWorkers } from './fake_serial.mjs';
import { button, example, launch, openPage, register, setProgram, startServer, TOP } from './helpers.mjs';

const PORT = { vendor: 0x0403, product: 0x6001 };
// The site as built, whose line worker finds no serial ports (the page moves the bytes, as in
// older Chrome), and a copy whose line worker has them (current Chrome).
let site;
let workerSite;
let copy;
before(async () => {
    site = await startServer();
    copy = siteWithSerialInWorkers(join(TOP, 'build-wasm/site'), PORT);
    workerSite = await startServer(copy);
});
after(() => {
    site.server.close();
    workerSite.server.close();
    rmSync(copy, { recursive: true, force: true });
});

// A board behind the bridge, which the page's own server takes in at /board-line (the
// stand-in's WebSocket stays within the page's origin, as its CSP asks), and a page connected to
// it through its serial port. inWorker: the line's worker has serial ports, as in current
// Chrome; otherwise the page moves the bytes. The body gets the page and {bridge, replug()}:
// replug puts a new board behind a new bridge, as a board plugged in again.
async function withBoard({ inWorker = true, boardOptions = [] }, body) {
    const from = inWorker ? workerSite : site;
    const board = {
        bridge: await startBridge({ server: from.server, boardOptions }),
        async replug() {
            board.bridge = await startBridge({ server: from.server, boardOptions });
        },
    };
    const context = await launch();
    try {
        await context.addInitScript(fakeSerial, PORT);
        const page = await openPage(context, from.url);
        await connect(page);
        await body(page, board);
        assert.deepEqual(page.errors, []);
    } finally {
        await context.close();
        await board.bridge.close();
    }
}

const status = (page) => page.locator('#status').textContent();
async function statusMatches(page, pattern) {
    try {
        await page.waitForFunction((p) => new RegExp(p).test(document.querySelector('#status').textContent),
            pattern.source, { timeout: 20000 });
    } catch (failure) {
        throw new Error(`the status never matched ${pattern}: "${await status(page)}", `
            + `the note "${await page.locator('#note').textContent()}"`, { cause: failure });
    }
}
const pcBecomes = (page, pc) => page.waitForFunction(
    (value) => document.querySelector('[aria-label="PC"]')?.textContent === value, pc, { timeout: 20000 });

// What the port was asked, by whoever opened it: the line's worker, or the page.
async function portRecord(page) {
    const worker = page.workers().find((w) => w.url().includes('line_worker'));
    return worker ? worker.evaluate(() => globalThis.__serial) : page.evaluate(() => window.__serial);
}

async function connect(page) {
    await button(page, 'Connect board').click();
    await statusMatches(page, /Board found$/);
}

async function waitFor(condition) {
    for (let i = 0; i < 100 && !condition(); i++) await new Promise((resolve) => setTimeout(resolve, 50));
    assert.ok(condition());
}

// What the board's LCD shows, as tarnik-board --lcd prints it.
async function lcdSays(bridge, pattern) {
    for (let i = 0; i < 200 && !bridge.output.some((line) => pattern.test(line)); i++) {
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.ok(bridge.output.some((line) => pattern.test(line)), `the LCD never showed ${pattern}: ${bridge.output.at(-1)}`);
}

test('a browser without Web Serial says in one sentence where a real board works; no dialog', async () => {
    const context = await launch();
    try {
        await context.addInitScript(noSerial);
        const page = await openPage(context, site.url);
        await button(page, 'Connect board').click();
        assert.equal(await page.locator('#note').textContent(),
            'A real board connects from Chrome, Edge or Opera on a computer, which have Web Serial; '
            + 'the simulated board works in every browser.');
        assert.equal(await page.locator('dialog[open]').count(), 0);
        assert.match(await status(page), /COM1 \(simulated board\)/);
        assert.deepEqual(page.errors, []);
    } finally {
        await context.close();
    }
});

test('connect, download, Step, Over, breakpoints, Run with the LCD, Stop, Reset, and back to the simulated board', async () => {
    await withBoard({ boardOptions: ['--lcd'] }, async (page, { bridge }) => {
        assert.equal(await page.evaluate(() => crossOriginIsolated), true);
        assert.match(await status(page), /COM1 \(USB serial 0403:6001\)  \|  Tarnik, monitor 2\.2  \|  Board found$/);
        assert.ok(page.workers().some((w) => w.url().includes('line_worker')));
        const serial = await portRecord(page);
        assert.deepEqual(serial.options,
            { baudRate: 57600, dataBits: 8, stopBits: 1, parity: 'none', flowControl: 'none', bufferSize: 65536 });
        assert.deepEqual(serial.signals, { dataTerminalReady: true, requestToSend: true });
        assert.equal(await page.locator('#real-board').isVisible(), true);
        assert.equal(await page.locator('#lcd').isVisible(), false);

        await setProgram(page, example('hello_lcd.asm'));
        await button(page, 'Step').click(); // assembles, downloads, steps
        await pcBecomes(page, '0100');
        await button(page, 'Step').click();
        await pcBecomes(page, '0103');
        await button(page, 'Step over').click(); // LCALL LCD_INIT
        await pcBecomes(page, '0106');
        await button(page, 'Step').click();
        await button(page, 'Step over').click(); // LCALL WRITE_TEXT
        await pcBecomes(page, '010C');
        await lcdSays(bridge, /^LCD "HELLO, 8051!    "/);
        // A real board cannot step back: its buttons say why.
        const back = button(page, 'Step back');
        assert.ok(await back.isDisabled());
        assert.match(await back.getAttribute('title'), /^A real board cannot step back: only the simulated board keeps its past/);
        assert.equal(await page.locator('#timeline').isVisible(), false);

        // A breakpoint on INC R2 (line 19), with F2: Run stops there.
        await page.locator('.cm-line').nth(18).click();
        await page.keyboard.press('F2');
        await button(page, 'Run').click();
        await statusMatches(page, /Breakpoint at 011CH$/);
        assert.equal(await register(page, 'PC'), '011C');
        await page.locator('.cm-line').nth(18).click();
        await page.keyboard.press('F2'); // off again
        await page.waitForFunction(() => document.querySelectorAll('.cm-breakpoint').length === 0);

        await button(page, 'Run').click();
        await statusMatches(page, /Running freely$/);
        await lcdSays(bridge, /^LCD "HELLO, 8051!    " "0[3-9A-F]/);
        await button(page, 'Stop').click();
        await statusMatches(page, /Stepping$/);
        await button(page, 'Reset').click();
        await pcBecomes(page, '0000');

        await button(page, 'Simulated board').click();
        await statusMatches(page, /COM1 \(simulated board\)/);
        assert.equal(await page.locator('#lcd').isVisible(), true);
        // The port is let go: the bridge's line has no client.
        await waitFor(() => bridge.clients() === 0);
    });
});

test('an unplugged board is noticed within the time-outs and said; it reconnects without a reload, and the port is not asked for again', async () => {
    await withBoard({}, async (page, board) => {
        await setProgram(page, `            ORG     0
            LJMP    START
            ORG     0100H
START:      INC     A
            SJMP    START
            NOP                     ; never reached
            END
`);
        await button(page, 'Step').click();
        await pcBecomes(page, '0100');
        await page.locator('.cm-line').nth(5).click();
        await button(page, 'Run to cursor').click();
        await statusMatches(page, /Running to/);
        const unplugged = Date.now();
        await board.bridge.close();
        await page.waitForFunction(() => /port is gone/.test(document.querySelector('#note').textContent));
        // The run's next look finds no board: the desktop's message.
        await page.locator('dialog[open]').waitFor({ timeout: 5000 });
        assert.ok(Date.now() - unplugged < 3000, `noticed after ${Date.now() - unplugged} ms`);
        assert.match(await page.locator('dialog[open]').textContent(), /No communication with Tarnik/);
        await page.locator('dialog[open]').getByRole('button', { name: 'OK' }).click();
        assert.match(await status(page), /Not connected$/);

        // The board is back on the same port: Connect board takes it without the chooser.
        await board.replug();
        await connect(page);
        await button(page, 'Step').click();
        await pcBecomes(page, '0100');
        assert.equal((await page.evaluate(() => window.__serial)).choosers, 1);
    });
});

test('a noisy line, where the page moves the bytes (older browsers): every Step is retried as on the desktop and none is executed unseen', async () => {
    const boardOptions = ['--faults', 'drop=0.05,corrupt=0.05', '--seed', '7'];
    await withBoard({ inWorker: false, boardOptions }, async (page) => {
        await setProgram(page, `            ORG     0
            LJMP    START
            ORG     0100H
START:      MOV     R2,#0
LOOP:       INC     R2
            MOV     A,R2
            SJMP    LOOP
            END
`);
        // 0100 MOV R2,#0; then INC R2 / MOV A,R2 / SJMP, round and round: each Step moves
        // one instruction on, and A counts the rounds.
        const expected = ['0100', '0102', '0103', '0104', '0102', '0103', '0104', '0102', '0103', '0104', '0102', '0103'];
        const seen = [];
        for (const pc of expected) {
            await button(page, 'Step').click();
            await pcBecomes(page, pc);
            seen.push(pc);
        }
        assert.deepEqual(seen, expected);
        assert.equal(await register(page, 'ACC'), '03');
        assert.equal(await page.locator('dialog[open]').count(), 0);
        assert.ok(!page.workers().some((w) => w.url().includes('line_worker')));
        assert.deepEqual((await portRecord(page)).signals, { dataTerminalReady: true, requestToSend: true });
    });
});
