// A student's first hour on the page: a toolbar that stays put, labels that go to column 1,
// dialogs that take Enter, a board reset the debugger understands, a program that switched
// interrupts off, two tabs, a new build, edits just before a reload, keys typed as the editor
// appears, what to do first and the guides, the exercises, the stopwatch's units, breakpoints
// kept, Ctrl+S, the keyboard and a screen reader, a phone's screen, long names, a routine that
// waits for a key, and the values of a running program.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
    button, editorText, example, launch, openPage, register, screenshot, setProgram, startServer, TOP,
    withPage as onPage,
} from './helpers.mjs';

let site;
before(async () => { site = await startServer(); });
after(() => site.server.close());

const withPage = (body, viewport) => onPage(site.url, body, viewport);

const status = (page) => page.locator('#status').textContent();
const note = (page) => page.locator('#note').textContent();
const box = async (page, selector) => {
    const b = await page.locator(selector).first().boundingBox();
    return [b.x, b.y, b.width, b.height].map(Math.round).join(',');
};

test('the toolbar and the panes stay put whatever the state, at 1366x768 and 1920x1080', async () => {
    for (const viewport of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
        await withPage(async (page) => {
            await setProgram(page, example('hello_lcd.asm'));
            const places = async () => ({
                step: await box(page, '#debug-toolbar button[data-command="step"]'),
                editor: await box(page, '#edit'), debugger: await box(page, '#debugger'), board: await box(page, '#board'),
            });
            const idle = await places();
            await button(page, 'Step').click();
            assert.deepEqual(await places(), idle, 'after the first step');
            await button(page, 'Step').click();
            await button(page, 'Run').click();
            await page.waitForTimeout(300);
            assert.deepEqual(await places(), idle, 'while running');
            await button(page, 'Stop').click();
            assert.deepEqual(await places(), idle, 'after Stop');
            // Twenty clicks at one spot are twenty steps.
            await button(page, 'Reset').click();
            const spot = await page.locator('#debug-toolbar button[data-command="step"]').boundingBox();
            for (let i = 0; i < 20; i++) await page.mouse.click(spot.x + spot.width / 2, spot.y + spot.height / 2);
            assert.match(await page.locator('#stopwatch').textContent(), /^\d+ cycles/);
            assert.notEqual(await register(page, 'PC'), '0000');
            const editor = await page.locator('#edit').boundingBox();
            assert.ok(editor.width >= 0.45 * viewport.width, `the editor is ${editor.width} px wide`);
        }, viewport);
    }
});

test('a label goes to column 1 as it is typed, Enter goes to the instruction column, and error 2 says why', async () => {
    await withPage(async (page) => {
        await setProgram(page, '            ORG     0\n            LJMP    START\n            ORG     0100H');
        await page.keyboard.press('Enter');
        await page.keyboard.type('START:');
        await page.keyboard.press('Enter');
        await page.keyboard.type('MOV     A,#1');
        await page.keyboard.press('Enter');
        await page.keyboard.type('COUNT EQU 5');
        await page.keyboard.press('Enter');
        await page.keyboard.type('END');
        assert.equal(await editorText(page), '            ORG     0\n            LJMP    START\n            ORG     0100H\n'
            + 'START:\n            MOV     A,#1\nCOUNT EQU 5\n            END');
        // Pasted indented, a label is error 2 with the note.
        await setProgram(page, '        ORG     0\n    LOOP:   NOP\n        END\n');
        await page.waitForFunction(() => document.querySelector('#report .faulty'));
        assert.equal(await page.locator('#report .faulty').first().getAttribute('title'),
            'Line 2: labels start in column 1');
        // Tab's way out of the editor is told while it has the focus.
        assert.equal(await page.locator('#editor-keys').isVisible(), true);
        assert.equal(await page.locator('#editor .cm-editor').evaluate((e) => getComputedStyle(e).outlineStyle), 'solid');
        await page.keyboard.press('Escape');
        await page.keyboard.press('Tab');
        assert.equal(await page.locator('#editor-keys').isVisible(), false);
    });
});

test('New and Rename: Enter is OK, Esc is Cancel, and a refused name says why', async () => {
    await withPage(async (page) => {
        const files = () => page.getByLabel('File').locator('option').allTextContents();
        await button(page, 'New').click();
        await page.getByLabel('Text', { exact: true }).fill('blink');
        await page.getByLabel('Text', { exact: true }).press('Enter');
        await page.waitForFunction(() => document.querySelector('#file-list').selectedOptions[0]?.textContent === 'blink.asm');
        await button(page, 'New').click();
        await page.getByLabel('Text', { exact: true }).fill('never');
        await page.keyboard.press('Escape');
        await page.locator('#message[open]').waitFor({ state: 'detached' });
        assert.deepEqual(await files(), ['blink.asm', 'hello_lcd.asm']);
        await button(page, 'Rename').click();
        for (const [name, why] of [['my prog', 'A name holds letters, digits, _ . and - only, not a space.'],
            ['hello_lcd', 'There is a file hello_lcd.asm already.'], ['', 'A file needs a name.']]) {
            await page.getByLabel('Text', { exact: true }).fill(name);
            await page.getByLabel('Text', { exact: true }).press('Enter');
            await page.waitForFunction((w) => document.querySelector('#message-refusal').textContent === w, why);
            assert.equal(await page.locator('#message[open]').count(), 1, 'the dialog stays open');
        }
        await page.getByLabel('Text', { exact: true }).fill('blinker.asm');
        await page.getByLabel('Text', { exact: true }).press('Enter');
        await page.waitForFunction(() => document.querySelector('#file-list').selectedOptions[0]?.textContent === 'blinker.asm');
        assert.deepEqual(await files(), ['blinker.asm', 'hello_lcd.asm']);
    });
});

test('the board\'s RESET: the debugger knows at once, the display goes dark, and Reset loads the program again', async () => {
    await withPage(async (page) => {
        await page.getByLabel('Examples').selectOption('display_counter.asm');
        await button(page, 'Run').click();
        await page.waitForFunction(() => /"    000[1-9]"/.test(document.querySelector('#segments').getAttribute('aria-label')));
        await button(page, 'Board reset').click();
        assert.match(await status(page), /Board reset: Reset loads the program again$/);
        assert.match(await note(page), /^The board was reset/);
        assert.equal(await button(page, 'Step').isDisabled(), true);
        await page.waitForFunction(() => document.querySelector('#segments').getAttribute('aria-label') === '7-segment display: "        "');
        await button(page, 'Reset').click();
        assert.match(await status(page), /Stepping$/);
        assert.equal(await register(page, 'PC'), '0000');
        // While stepping, the same: no dialog, no Polish.
        await button(page, 'Step').click();
        await button(page, 'Board reset').click();
        assert.match(await status(page), /Board reset: Reset loads the program again$/);
        assert.equal(await page.locator('#message[open]').count(), 0);
    });
});

test('a program that switched interrupts off: Stop says why and offers the reset at one click', async () => {
    await withPage(async (page) => {
        await setProgram(page, '        LJMP    START\n        ORG     0100H\nSTART:  CLR     EA\nLOOP:   INC     A\n'
            + '        SJMP    LOOP\n        END\n');
        await button(page, 'Run').click();
        await page.waitForTimeout(200);
        await button(page, 'Stop').click();
        await page.locator('#message[open]').waitFor();
        const said = await page.locator('#message-text').textContent();
        assert.match(said, /switched interrupts off \(EA = 0\)/);
        assert.match(said, /RESET key, then Reset/);
        assert.doesNotMatch(said, /RESET ROM/);
        await button(page, 'Reset the board and load again').click();
        await page.waitForFunction(() => /Stepping$/.test(document.querySelector('#status').textContent));
        assert.equal(await register(page, 'PC'), '0000');
    });
});

test('two tabs: one edits a file, the other follows it read-only; files made in one appear in the other', async () => {
    const context = await launch();
    try {
        const a = await openPage(context, site.url);
        await a.locator('.cm-content').click();
        await a.keyboard.press('Control+Home');
        await a.keyboard.type('; from A\n');
        const b = await context.newPage();
        b.errors = [];
        await b.goto(site.url);
        await b.waitForSelector('body[data-ready="true"]');
        await b.locator('#elsewhere').waitFor();
        assert.match(await editorText(b), /^; from A\n/);
        await b.locator('.cm-content').click();
        await b.keyboard.type('lost?');
        assert.doesNotMatch(await editorText(b), /lost\?/, 'read-only here');
        await a.bringToFront();
        await a.keyboard.type('; more from A\n');
        await b.waitForFunction(() => document.querySelector('.cm-content').textContent.includes('; more from A'));
        // A file made in B is listed in A.
        await b.bringToFront();
        await b.getByLabel('Examples').selectOption('stepper.asm');
        await a.waitForFunction(() => [...document.querySelectorAll('#file-list option')].some((o) => o.textContent === 'stepper.asm'));
        // A reloaded keeps everything typed.
        await a.bringToFront();
        await a.reload();
        await a.waitForSelector('body[data-ready="true"]');
        await a.getByLabel('File').selectOption({ label: 'hello_lcd.asm' });
        await a.waitForFunction(() => document.querySelector('.cm-content').textContent.startsWith('; from A; more from A'));
        // B takes it over: A follows.
        await b.getByLabel('File').selectOption({ label: 'hello_lcd.asm' });
        await b.locator('#elsewhere').waitFor({ state: 'visible' });
        await button(b, 'Edit here').click();
        await b.locator('#elsewhere').waitFor({ state: 'hidden' });
        await a.locator('#elsewhere').waitFor({ state: 'visible' });
        await b.locator('.cm-content').click();
        await b.keyboard.press('Control+Home');
        await b.keyboard.type('; from B\n');
        await a.waitForFunction(() => document.querySelector('.cm-content').textContent.startsWith('; from B'));
        assert.deepEqual([...a.errors, ...b.errors], []);
    } finally {
        await context.close();
    }
});

test('a new build reaches a returning student: the page offers to reload into it, and works offline after', async () => {
    const copy = mkdtempSync(join(tmpdir(), 'tarnik-site-'));
    cpSync(join(TOP, 'build-wasm/site'), copy, { recursive: true });
    const own = await startServer(copy);
    const context = await launch();
    try {
        const page = await openPage(context, own.url);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const index = join(copy, 'index.html');
        writeFileSync(index, readFileSync(index, 'utf8').replace(/<title>[^<]*<\/title>/, '<title>Tarnik, the second build</title>'));
        execFileSync(process.execPath, [join(TOP, 'web/site.mjs'), copy]);
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        const offer = button(page, 'A new version is ready — reload');
        await offer.waitFor();
        await Promise.all([page.waitForEvent('load'), offer.click()]);
        await page.waitForSelector('body[data-ready="true"]');
        assert.equal(await page.title(), 'Tarnik, the second build');
        await context.setOffline(true);
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        assert.equal(await page.title(), 'Tarnik, the second build');
    } finally {
        await context.close();
        own.server.close();
        rmSync(copy, { recursive: true, force: true });
    }
});

test('what is typed is kept: 50 ms before a reload, and as the editor appears', async () => {
    const context = await launch();
    try {
        const page = context.pages()[0] ?? await context.newPage();
        await page.goto(site.url, { waitUntil: 'commit' });
        await page.waitForSelector('.cm-content');
        await page.keyboard.type('X');
        await page.waitForSelector('body[data-ready="true"]');
        assert.match(await editorText(page), /^X; hello_lcd\.asm/);
        await page.keyboard.type('Y');
        await page.waitForTimeout(50);
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        assert.match(await editorText(page), /^XY; hello_lcd\.asm/);
    } finally {
        await context.close();
    }
});

test('what to do first, the guides offline, Ctrl+Enter, Ctrl+S and Ctrl+Shift+S', async () => {
    await withPage(async (page, context) => {
        assert.equal(await note(page), 'Assemble (Ctrl+Enter), then Step (Ctrl+F7) or Run (F9)');
        assert.doesNotMatch(await status(page), /no board/);
        assert.match(await status(page), /COM1 \(simulated board\)/);
        await page.locator('.cm-content').click();
        await page.keyboard.press('Control+Enter');
        assert.match(await note(page), /^Assembled: no errors\./);
        let downloaded = false;
        page.on('download', () => { downloaded = true; });
        await page.keyboard.press('Control+s');
        assert.equal(await note(page), 'hello_lcd.asm is kept as you type: nothing to save. Ctrl+Shift+S downloads it.');
        const download = page.waitForEvent('download');
        await page.keyboard.press('Control+Shift+S');
        assert.equal((await download).suggestedFilename(), 'hello_lcd.asm');
        assert.ok(downloaded);
        // The guides come from docs/, and the service worker keeps them for offline use.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        await context.setOffline(true);
        await page.locator('#guides summary').click();
        const opened = context.waitForEvent('page');
        await page.getByRole('link', { name: 'The monitor\'s routines' }).click();
        const guide = await opened;
        await guide.waitForLoadState();
        assert.match(await guide.locator('h1').textContent(), /routines/i);
        assert.match(await guide.locator('main').textContent(), /WAIT_KEY/);
        await context.setOffline(false);
    });
});

test('the exercises that come with Tarnik: their task and each test\'s inputs, then Check', async () => {
    await withPage(async (page) => {
        await page.getByLabel('Exercises').selectOption({ label: 'Sum of two numbers' });
        const check = page.getByRole('region', { name: 'Check' });
        await check.waitFor();
        assert.match(await check.textContent(), /Write a program that reads two numbers/);
        assert.match(await check.textContent(), /given: keys 1 2 ENT 3 0 ENT/);
        assert.match(await check.textContent(), /shows: LCD line 2: "42"/);
        await setProgram(page, example('exercises/sum.asm'));
        await button(page, 'Check').click();
        await page.waitForFunction(() => /Points: 7 of 7/.test(document.querySelector('#check').textContent));
        await screenshot(page, 'web-exercise');
    });
});

test('an exercise whose test turns a knob while the program runs: the steps told, then checked', async () => {
    await withPage(async (page) => {
        await page.getByLabel('Exercises').selectOption({ label: 'A voltmeter' });
        const check = page.getByRole('region', { name: 'Check' });
        await check.waitFor();
        assert.match(await check.textContent(), /given: at 400 ms: knob 0 to 128/);
        assert.match(await check.textContent(), /shows: at 600 ms: LCD line 2: "1.28 V"/);
        await setProgram(page, example('voltmeter.asm'));
        await button(page, 'Check').click();
        await page.waitForFunction(() => /Points: 3 of 3/.test(document.querySelector('#check').textContent));
        await setProgram(page, example('hello_lcd.asm'));
        await button(page, 'Check').click();
        await page.waitForFunction(() => /at 300 ms: LCD line 1: expected "VOLTMETER"/.test(document.querySelector('#check').textContent));
    });
});

test('the stopwatch in ms and s, breakpoints kept across a reload, and a long file name whole', async () => {
    await withPage(async (page) => {
        await button(page, 'Run').click();
        await page.waitForTimeout(1500);
        await button(page, 'Stop').click();
        assert.match(await page.locator('#stopwatch').textContent(), /^\d+ cycles = \d+\.\d{4} s \(last \d+ = \d+\.\d{4} s\)$/);
        // A breakpoint on line 10 from the gutter stays with the file.
        await page.locator('.cm-breakpoint-gutter .cm-gutterElement').nth(10).click();
        await page.waitForSelector('.cm-breakpoint');
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        const marked = await page.locator('.cm-breakpoint-gutter .cm-gutterElement').evaluateAll((rows) =>
            rows.map((r, i) => (r.querySelector('.cm-breakpoint') ? i : -1)).filter((i) => i >= 0));
        assert.deepEqual(marked, [10]);
        // A long name is shown whole in a tooltip.
        await button(page, 'New').click();
        await page.getByLabel('Text', { exact: true }).fill('display_counter_with_a_long_name');
        await page.getByLabel('Text', { exact: true }).press('Enter');
        await page.waitForFunction(() => document.querySelector('#file-list').title === 'display_counter_with_a_long_name.asm');
    });
});

test('the keyboard and a screen reader: values edited with Enter, one sentence of what changed, the current rows marked', async () => {
    await withPage(async (page) => {
        await button(page, 'Step').click();
        await button(page, 'Step').click();
        assert.equal(await page.locator('#sfr-grid [aria-live], #sfr-grid output, #psw-bits [aria-live]').count(), 0);
        assert.equal(await page.locator('#announce').textContent(), 'SP 5FH, PC 0103H');
        assert.match(await page.locator('#program-list [aria-current]').textContent(), /^0103: /);
        assert.match(await page.locator('#stack-list [aria-current]').textContent(), /5F:/);
        assert.match(await page.locator('#ram-list [aria-current]').textContent(), /^00:/);
        await page.getByLabel('ACC', { exact: true }).focus();
        await page.keyboard.press('Enter');
        await page.keyboard.type('2A');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.querySelector('[aria-label="ACC"]').textContent === '2A');
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'ACC');
        // A RAM byte: the arrows move, Enter edits.
        await page.locator('#ram-list [data-address="0"]').focus();
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('Enter');
        await page.keyboard.type('77');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.querySelector('#ram-list [data-address="9"]').textContent === '77');
    });
});

test('at 390x844 the page is one column: the editor, the debugger and the board, each usable', async () => {
    await withPage(async (page) => {
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390);
        const [edit, debug, board] = await Promise.all(['#edit', '#debugger', '#board'].map((s) => page.locator(s).boundingBox()));
        for (const b of [edit, debug, board]) assert.ok(b.width >= 360, `${b.width} px wide`);
        assert.ok(debug.y >= edit.y + edit.height && board.y >= debug.y + debug.height, 'one below the other');
        await button(page, 'Step').click();
        assert.equal(await register(page, 'PC'), '0100');
        await button(page, 'Key 5').click();
        await screenshot(page, 'web-390');
    }, { width: 390, height: 844 });
});

test('Over a routine that waits for a key says so; the values of a running program are live', async () => {
    await withPage(async (page) => {
        await setProgram(page, '        LJMP    START\n        ORG     0100H\nSTART:  LCALL   WAIT_KEY\n        MOV     R0,A\n'
            + 'LOOP:   INC     A\n        SJMP    LOOP\n        END\n');
        await button(page, 'Step').click();
        await button(page, 'Step over Tarnik subroutines').click();
        assert.match(await status(page), /Waiting for a key on the board \(running to 0103H\)$/);
        assert.match(await note(page), /waits for a key on the board/);
        await button(page, 'Key 5').click();
        await page.waitForFunction(() => /Stepping$/.test(document.querySelector('#status').textContent));
        assert.equal(await register(page, 'PC'), '0103');
        await button(page, 'Run').click();
        await page.locator('#live').waitFor();
        assert.equal(await page.locator('#debugger.greyed').count(), 0);
        const first = await register(page, 'ACC');
        await page.waitForFunction((a) => document.querySelector('[aria-label="ACC"]').textContent !== a, first);
        await button(page, 'Stop').click();
        await page.locator('#live').waitFor({ state: 'hidden' });
    });
});
