// The page in Chromium, as a student uses it: writing with the assembler's diagnostics, saving
// the HEX file, stepping and running on the simulated board, its keys, files kept across a
// reload and offline, shared links, an endless loop, and text that is never taken for HTML.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
    button, editorText, example, launch, lcd, nativeHex, openPage, register, screenshot, setProgram, startServer,
    TOP, withPage as onPage,
} from './helpers.mjs';

let site;
before(async () => { site = await startServer(); });
after(() => site.server.close());

const withPage = (body, viewport) => onPage(site.url, body, viewport);

const FAULTY = `            ORG     0
            LJMP    START
            ORG     0100H
START:      MOV     A,@R5           ; no such register
            MOV     R7,#10
LOOP:       DJNZ    R7,LOOP
            LJMP    NOWHERE         ; defined nowhere
            END
`;

test('diagnostics at their lines, fixed, and the HEX file as the native assembler writes it', async () => {
    await withPage(async (page) => {
        await setProgram(page, FAULTY);
        const errors = page.locator('.cm-lint-marker-error');
        await errors.first().waitFor();
        assert.equal(await errors.count(), 2);
        const report = page.getByRole('region', { name: 'Report' });
        assert.match(await report.textContent(), /\*\*\*\*\* _ERROR 22 : EXPRESSION SYNTAX \*\*\*\*\*/);
        assert.match(await report.textContent(), /\*\*\*\*\* _ERROR 26 : UNDEFINED SYMBOL \*\*\*\*\*/);
        // The messages at their lines: 4 and 7.
        const lines = await page.locator('.cm-gutter-lint .cm-gutterElement').evaluateAll((markers) =>
            markers.filter((m) => m.querySelector('.cm-lint-marker-error')).map((m) => m.style.top));
        assert.equal(lines.length, 2);
        await screenshot(page, 'web-errors');
        // A click on the faulty line in the report puts the cursor there.
        await report.locator('.faulty', { hasText: 'NOWHERE' }).first().click();
        await page.keyboard.type('; ');
        assert.match(await editorText(page), /; \s*LJMP\s+NOWHERE/);

        const fixed = FAULTY.replace('@R5', '@R1').replace('LJMP    NOWHERE', 'SJMP    LOOP   ');
        await setProgram(page, fixed);
        await button(page, 'Assemble').click();
        await page.waitForFunction(() => document.querySelectorAll('.cm-lint-marker-error').length === 0);
        assert.match(await report.textContent(), /Assemble Errors: 0/);
        const download = page.waitForEvent('download');
        await button(page, 'Save .hex').click();
        const saved = readFileSync(await (await download).path(), 'latin1');
        assert.equal(saved, nativeHex(fixed));
        assert.ok(saved.startsWith(':03000000020100FA\r\n'));
    });
});

test('hello_lcd: steps, a step over a routine, a run with the display, and Stop', async () => {
    await withPage(async (page) => {
        await setProgram(page, example('hello_lcd.asm'));
        // The first command loads the program, then steps.
        const pcs = [];
        for (const command of ['Step', 'Step', 'Step over', 'Step']) {
            await button(page, command).click();
            pcs.push(await register(page, 'PC'));
        }
        assert.deepEqual(pcs, ['0100', '0103', '0106', '0109']);
        assert.match(await page.getByRole('region', { name: 'Program' }).locator('.current').textContent(),
            /^0109: 12 81 00\s+LCALL WRITE_TEXT \(8100H\)$/);
        assert.equal(await page.locator('.cm-currentLine').textContent(),
            '            LCALL   WRITE_TEXT      ; the text at DPTR, up to its 0');
        assert.equal(await register(page, 'DPL'), '1F');
        await screenshot(page, 'web-stepping');
        // Into the monitor: the source names the routine and marks the line that called it.
        await button(page, 'Step').click();
        assert.equal(await page.locator('#where').textContent(), 'in WRITE_TEXT, monitor');
        assert.match(await page.locator('.cm-callerLine').textContent(), /LCALL\s+WRITE_TEXT/);
        await button(page, 'Reset').click();
        assert.equal(await register(page, 'PC'), '0000');
        await button(page, 'Step').click();
        await button(page, 'Step').click();
        await button(page, 'Step over Tarnik subroutines').click();
        assert.equal(await register(page, 'PC'), '0106');
        await button(page, 'Run').click();
        await page.waitForFunction(() => /HELLO, 8051!/.test(document.querySelector('#lcd').getAttribute('aria-label')));
        await page.waitForTimeout(1200);
        assert.match(await lcd(page), /^LCD: "HELLO, 8051!    " "[0-9A-F]{2}              "$/);
        await screenshot(page, 'web-running');
        await button(page, 'Stop').click();
        assert.match(await page.locator('#status').textContent(), /Stepping$/);
        const pc = parseInt(await register(page, 'PC'), 16);
        assert.ok((pc >= 0x0106 && pc < 0x0120) || pc >= 0x8000, `PC ${pc.toString(16)}`);
    });
});

test('the desktop\'s keys, hovers from the engine\'s tables, and completion', async () => {
    await withPage(async (page) => {
        await setProgram(page, example('hello_lcd.asm'));
        await page.keyboard.press('Control+F7'); // Step: loads, then steps
        await page.waitForFunction(() => document.querySelector('#status').textContent.endsWith('Stepping'));
        assert.equal(await register(page, 'PC'), '0100');
        await page.keyboard.press('Control+F7');
        await page.keyboard.press('F8'); // Step over LCALL LCD_INIT
        assert.equal(await register(page, 'PC'), '0106');
        await page.keyboard.press('F9');
        await page.waitForFunction(() => document.querySelector('#status').textContent.endsWith('Running freely'));
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => document.querySelector('#status').textContent.endsWith('Stepping'));

        const hover = async (text) => {
            await page.mouse.move(0, 0);
            await page.locator('.cm-line span', { hasText: new RegExp(`^${text}$`) }).first().hover();
            const tooltip = page.locator('.cm-tooltip-hover');
            await tooltip.waitFor();
            return tooltip.textContent();
        };
        assert.match(await hover('LCALL'), /LCALL: calls a subroutine anywhere in the 64 KB.*LCALL addr1612H32/);
        assert.match(await hover('DELAY_100MS'),
            /DELAY_100MS: the monitor's routine at 8112Hin: A = n \(0 means 256\)out: waits n x 100 ms/);
        assert.match(await hover('COUNT'), /COUNT: label, 010EH \(270\)/);
        await screenshot(page, 'web-hover');

        await page.locator('.cm-content').click();
        await page.keyboard.press('Control+End');
        await page.keyboard.type('DELAY_1');
        await page.keyboard.press('Control+Space');
        const options = page.locator('.cm-tooltip-autocomplete li');
        await options.first().waitFor();
        assert.ok((await options.allTextContents()).some((o) => o.startsWith('DELAY_100MS')));
    });
});

test('keypad_sum: keys clicked on the board give the sum on the display', async () => {
    await withPage(async (page) => {
        await page.getByLabel('Examples').selectOption('keypad_sum.asm');
        await button(page, 'Run').click();
        for (const key of ['1', '2', 'ENT', '3', '0', 'ENT']) {
            await button(page, `Key ${key}`).click();
            await page.waitForTimeout(150);
        }
        await page.waitForFunction(() => /A\+B=42/.test(document.querySelector('#lcd').getAttribute('aria-label')),
            null, { timeout: 5000 });
        assert.match(await lcd(page), /^LCD: "A\+B=42/);
    });
});

test('the board\'s chips: the display counts, a knob moves the voltmeter, switches light lamps, a sine on the scope', async () => {
    await withPage(async (page) => {
        const display = () => page.getByRole('img', { name: /^7-segment display:/ }).getAttribute('aria-label');
        await page.getByLabel('Examples').selectOption('display_counter.asm');
        await button(page, 'Run').click();
        await page.waitForFunction(() => /"    000[3-9]"/.test(
            document.querySelector('#segments').getAttribute('aria-label')), null, { timeout: 5000 });
        assert.match(await display(), /^7-segment display: " {4}\d{4}"$/);
        await screenshot(page, 'web-display-counting');
        await button(page, 'Stop').click();

        await page.getByLabel('Examples').selectOption('voltmeter.asm');
        await button(page, 'Run').click();
        await page.getByRole('tab', { name: 'Converters' }).click();
        await page.getByRole('slider', { name: 'Knob 0' }).fill('128');
        await page.waitForFunction(() => /"1\.28 V/.test(document.querySelector('#lcd').getAttribute('aria-label')),
            null, { timeout: 5000 });
        await page.getByRole('slider', { name: 'Knob 2' }).fill('200'); // another channel
        await page.waitForTimeout(500);
        assert.match(await lcd(page), /"1\.28 V/);
        assert.equal(await page.locator('#knobs output').nth(2).textContent(), '2.00 V');
        await button(page, 'Stop').click();

        await page.getByLabel('Examples').selectOption('switches_lamps.asm');
        await button(page, 'Run').click();
        await page.getByRole('tab', { name: '8255' }).click();
        const lamp = (pin) => page.getByRole('img', { name: new RegExp(`^${pin} `) }).getAttribute('aria-label');
        await page.getByRole('switch', { name: 'Switch PA3' }).click();
        await page.waitForFunction(() => document.querySelector('[aria-label^="PB3 "]')?.getAttribute('aria-label') === 'PB3 0, an output');
        assert.equal(await lamp('PA3'), 'PA3 0, an input');
        assert.equal(await page.getByRole('switch', { name: 'Switch PA3' }).getAttribute('aria-checked'), 'false');
        assert.equal(await lamp('PB2'), 'PB2 1, an output');
        await screenshot(page, 'web-8255');
        await button(page, 'Stop').click();

        await page.getByLabel('Examples').selectOption('dac_sine.asm');
        await button(page, 'Run').click();
        await page.getByRole('tab', { name: 'Converters' }).click();
        await page.getByLabel('Time base').selectOption('2 ms/div');
        await page.waitForTimeout(600);
        // The trace reaches the top and the bottom of the sine: at 0.5 V/div on 200 pixels of
        // eight divisions, 2.55 V is row 76 and 0.01 V row 203 (the screen starts at row 4).
        const reach = await page.getByRole('img', { name: 'Scope' }).evaluate((canvas) => {
            const g = canvas.getContext('2d');
            const lit = (from, to) => {
                const data = g.getImageData(4, from, 500, to - from + 1).data;
                let count = 0;
                for (let i = 0; i < data.length; i += 4) count += data[i + 1] > 120 && data[i] < data[i + 1] / 2 ? 1 : 0;
                return count;
            };
            return { above: lit(4, 72), top: lit(74, 79), bottom: lit(201, 205) };
        });
        assert.ok(reach.above === 0 && reach.top > 10 && reach.bottom > 10, JSON.stringify(reach));
        assert.match(await page.locator('#dac-reading').textContent(), /^DAC [0-9A-F]{2}H {2}\d\.\d\d V$/);
        await screenshot(page, 'web-scope-sine');
    });
});

const LOOP = `            ORG     0
            LJMP    START
            ORG     0100H
START:      MOV     SP,#5FH
            MOV     R7,#3
            MOV     DPTR,#2000H
LOOP:       INC     A
            ; the pass is in A
            MOVX    @DPTR,A
            DJNZ    R7,LOOP
DONE:       SJMP    DONE
            END
`;

test('breakpoints in the gutter and the program view, values edited in place, the external RAM, the stopwatch', async () => {
    await withPage(async (page) => {
        await setProgram(page, LOOP);
        // A click in the breakpoints' gutter beside a line.
        const gutterClick = async (line) => {
            const text = await page.locator('.cm-line').nth(line - 1).boundingBox();
            const gutter = await page.locator('.cm-breakpoint-gutter').boundingBox();
            await page.mouse.click(gutter.x + gutter.width / 2, text.y + text.height / 2);
        };
        // Line 8 is a comment: the breakpoint goes to line 9's MOVX when the program loads.
        await gutterClick(8);
        assert.equal(await page.locator('.cm-breakpoint').count(), 1);
        await button(page, 'Run').click();
        await page.waitForFunction(() => /Breakpoint at 0109H$/.test(document.querySelector('#status').textContent));
        assert.equal(await register(page, "PC"), "0109");
        assert.equal(await register(page, 'ACC'), '01');
        assert.equal(await page.locator('.cm-currentLine').textContent(), '            MOVX    @DPTR,A');
        assert.equal(await page.locator('#program-list .row.bp').count(), 1);
        await screenshot(page, 'web-breakpoint');
        await button(page, 'Run').click();
        await page.waitForFunction(() => document.querySelector('[aria-label="ACC"]').textContent === '02');

        // The list: disabled, the run goes on to the end of the loop.
        await page.getByRole('tab', { name: 'Breakpoints' }).click();
        const region = page.getByRole('region', { name: 'Breakpoints' });
        assert.match(await region.textContent(), /0109H {2}line 9 {2}MOVX {4}@DPTR,A/);
        await region.getByRole('checkbox').uncheck();
        assert.equal(await page.locator('.cm-breakpoint.off').count(), 1);

        // A value changed where it is shown: a double-click, the value, Enter.
        await page.getByLabel('ACC', { exact: true }).dblclick();
        await page.getByLabel('New value of ACC').fill('2AH');
        await page.getByLabel('New value of ACC').press('Enter');
        await page.waitForFunction(() => document.querySelector('[aria-label="ACC"]').textContent === '2A');
        assert.ok(await page.locator('[aria-label="ACC"].changed').count() === 1);
        await page.locator('#ram-list .byte[data-address="48"]').dblclick();
        await page.getByLabel('New value of 30H').fill('0FFH');
        await page.getByLabel('New value of 30H').press('Enter');
        await page.waitForFunction(() => document.querySelector('#ram-list .byte[data-address="48"]').textContent === 'FF');
        await page.getByLabel('ACC', { exact: true }).dblclick();
        await page.getByLabel('New value of ACC').fill('300');
        await page.getByLabel('New value of ACC').press('Enter');
        assert.equal(await page.locator('#note').textContent(), '300 does not fit in ACC (0 to FFH)');
        assert.equal(await register(page, 'ACC'), '2A');

        // The external RAM: what MOVX wrote.
        await page.getByRole('tab', { name: 'External RAM' }).click();
        await page.getByLabel('External RAM address').fill('2000');
        await page.getByRole('button', { name: 'Read' }).click();
        assert.match(await page.locator("#xram-rows").textContent(), /^2000: 01 FF FF/); // the first pass wrote it
        await screenshot(page, 'web-values-xram');

        // The stopwatch: a click sets it to 0.
        assert.match(await page.locator('#stopwatch').textContent(), /^\d+ cycles = [\d.]+ µs \(last \d+ = [\d.]+ µs\)$/);
        await page.locator('#stopwatch').click();
        assert.match(await page.locator('#stopwatch').textContent(), /^0 cycles/);
        await page.getByRole('tab', { name: 'Breakpoints' }).click();
        await region.getByRole('button', { name: 'Delete all' }).click();
        assert.equal(await page.locator('.cm-breakpoint').count(), 0);
    });
});

test('Run to cursor on a line without code says so, and the report names the student\'s file', async () => {
    await withPage(async (page) => {
        await setProgram(page, LOOP);
        await button(page, 'Reset').click();
        assert.equal(await register(page, 'PC'), '0000');
        await page.locator('.cm-line').nth(7).click(); // the comment on line 8
        await button(page, 'Run to cursor').click();
        assert.equal(await page.locator('#note').textContent(), 'Line 8 has no instruction.');
        assert.equal(await register(page, 'PC'), '0000');
        await button(page, 'Assemble').click();
        const report = await page.getByRole('region', { name: 'Report' }).textContent();
        assert.match(report, /Source file: hello_lcd\.asm/);
        assert.doesNotMatch(report, /\//);
    });
});

test('a disabled breakpoint stays disabled when an edit takes the code from its line', async () => {
    await withPage(async (page) => {
        await setProgram(page, LOOP);
        await page.locator('.cm-line').nth(8).click(); // MOVX on line 9
        await page.keyboard.press('F2');
        await button(page, 'Step').click(); // loads with the breakpoint
        await page.getByRole('tab', { name: 'Breakpoints' }).click();
        const region = page.getByRole('region', { name: 'Breakpoints' });
        await region.getByRole('checkbox').uncheck();
        assert.equal(await page.locator('.cm-breakpoint.off').count(), 1);
        // Line 9 becomes a comment: when the next step loads the program again, the
        // breakpoint goes to the next instruction, DJNZ on line 10, and stays disabled.
        await page.locator('.cm-line').nth(8).click();
        await page.keyboard.press('Home');
        await page.keyboard.insertText('; ');
        await button(page, 'Step').click();
        assert.equal(await register(page, 'PC'), '0100'); // loaded again, one step: LJMP START
        assert.match(await region.textContent(), /0109H {2}line 10 {2}DJNZ {4}R7,LOOP/);
        assert.equal(await region.getByRole('checkbox').isChecked(), false);
        assert.equal(await page.locator('.cm-breakpoint.off').count(), 1);
        assert.equal(await page.locator('.cm-breakpoint:not(.off)').count(), 0);
        await button(page, 'Run').click(); // passes the disabled one: the loop ends in DONE
        await page.waitForTimeout(300);
        assert.match(await page.locator('#status').textContent(), /Running freely$/);
        await button(page, 'Stop').click();
    });
});

test('an exercise opened, Check on the program in the editor, and the exercise in a shared link', async () => {
    await withPage(async (page) => {
        await page.getByLabel('Examples').selectOption('voltmeter.asm'); // not the sum: it fails
        const chooser = page.waitForEvent('filechooser');
        await page.getByLabel('Exercises').selectOption('From a file…');
        await (await chooser).setFiles({ name: 'sum.toml', mimeType: 'text/plain',
            buffer: readFileSync(join(TOP, 'examples/exercises/sum.toml')) });
        await button(page, 'Check').click();
        const results = page.getByRole('region', { name: 'Check' });
        await results.waitFor();
        assert.match(await results.textContent(), /Sum of two numbers: voltmeter\.asm/);
        assert.match(await results.textContent(), /12 \+ 30 \(2 points\): FAILED/);
        assert.match(await results.textContent(), /Points: 0 of 7/);
        await setProgram(page, example('exercises/sum.asm'));
        await button(page, 'Check').click();
        await page.waitForFunction(() => /Points: 7 of 7/.test(document.querySelector('#check').textContent));
        assert.match(await page.locator('#note').textContent(), /Sum of two numbers: 7 of 7 points\./);
        await screenshot(page, 'web-check');
        // One off: each test and what differed.
        await setProgram(page, example('exercises/sum.asm').replace('ADDC    A,R3', 'ADDC    A,#0 '));
        await button(page, 'Check').click();
        await page.waitForFunction(() => /Points: \d of 7/.test(document.querySelector('#check').textContent));
        assert.match(await results.textContent(), /999 \+ 1 \(1 point\): FAILED\s+LCD line 2: expected "1000", got "232"/);
        // A shared link carries the exercise.
        await button(page, 'Share').click();
        await page.locator('#message[open]').waitFor();
        const link = (await page.locator('#message-text').textContent()).match(/http\S+/)[0];
        await button(page, 'OK').click();
        const other = await launch();
        try {
            const shared = await openPage(other, link);
            assert.equal(await shared.locator('#exercise-name').textContent(), 'Sum of two numbers');
        } finally {
            await other.close();
        }
    });
});

test('files stay across a reload, work offline, and travel in a shared link', async () => {
    await withPage(async (page, context) => {
        await page.locator('.cm-content').click();
        await page.keyboard.press('Control+Home');
        await page.keyboard.type('; edited before the reload\n');
        await page.waitForTimeout(600);
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        assert.match(await editorText(page), /^; edited before the reload\n; hello_lcd\.asm/);

        // The service worker has cached the site: offline, the page still comes up.
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        await context.setOffline(true);
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]');
        assert.match(await editorText(page), /^; edited before the reload/);
        await context.setOffline(false);

        await setProgram(page, '; shared\n        NOP\n        END\n');
        await button(page, 'Share').click();
        await page.locator('#message[open]').waitFor();
        const link = (await page.locator('#message-text').textContent()).match(/http\S+/)[0];
        await button(page, 'OK').click();
        const other = await launch();
        try {
            const shared = await openPage(other, link);
            assert.equal(await editorText(shared), '; shared\n        NOP\n        END\n');
            assert.match(await shared.getByLabel('File').locator('option:checked').textContent(), /^hello_lcd-2\.asm$/);
            assert.ok(!shared.url().includes('#program='), 'the fragment is taken off the address');
        } finally {
            await other.close();
        }
    });
});

test('Step back, Run back and the timeline: the whole board as it was, and forward again', async () => {
    await withPage(async (page) => {
        await setProgram(page, example('port_counter.asm'));
        assert.ok(await button(page, 'Step back').isDisabled(), 'nothing to go back to before a load');
        const pcs = [];
        // The LEDs as the next frames draw them.
        const leds = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
            requestAnimationFrame(() => done([...document.querySelectorAll('#leds [aria-label]')]
                .map((led) => led.getAttribute('aria-label')).join(', '))))));
        const seen = [];
        for (let i = 0; i < 8; ++i) {
            await button(page, 'Step').click();
            pcs.push(await register(page, 'PC'));
            seen.push(await leds());
        }
        assert.equal(pcs[7], '010F'); // MOV P1,A done: the LEDs show the count
        assert.notEqual(seen[7], seen[6]);
        await button(page, 'Step back').click();
        assert.equal(await register(page, 'PC'), pcs[6]);
        assert.equal(await leds(), seen[6], 'the LEDs as they were');
        await page.locator('#board').focus();
        await page.keyboard.press('Control+Shift+F7'); // the window's key
        assert.equal(await register(page, 'PC'), pcs[5]);
        assert.match(await page.locator('#timeline-text').textContent(), /^point 7 of 9: /);
        await screenshot(page, 'web-step-back');
        // Forward again: the same as the first time.
        await button(page, 'Step').click();
        assert.equal(await register(page, 'PC'), pcs[6]);
        // The timeline moves the whole board to any point.
        const slider = page.locator('#timeline-slider');
        await slider.fill('8');
        await page.waitForFunction(() => /^point 9 of 9: /.test(document.querySelector('#timeline-text').textContent));
        assert.equal(await register(page, 'PC'), pcs[7]);
        assert.equal(await leds(), seen[7]);
        await slider.fill('2');
        await page.waitForFunction(() => /^point 3 of 9: /.test(document.querySelector('#timeline-text').textContent));
        assert.equal(await register(page, 'PC'), pcs[1]);
        // A new input after going back: a new future, said in a note.
        await button(page, 'Key 5').click();
        await page.waitForFunction(() => /new input after going back/.test(document.querySelector('#note').textContent));
        assert.match(await page.locator('#timeline-text').textContent(), /^point 3 of 3: /);
        await button(page, 'Run back').click();
        assert.equal(await register(page, 'PC'), '0000');
        assert.match(await page.locator('#note').textContent(), /back to the start of the recording/);
        assert.ok(await button(page, 'Step back').isDisabled());
    });
});

test('an endless loop runs while the page answers, and Stop ends it', async () => {
    await withPage(async (page) => {
        await setProgram(page, '        LJMP START\n        ORG 0100H\nSTART:  INC A\n        SJMP START\n        END\n');
        await button(page, 'Run').click();
        const started = Date.now();
        let slowest = 0;
        while (Date.now() - started < 5000) {
            const asked = Date.now();
            await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
            slowest = Math.max(slowest, Date.now() - asked);
            await page.getByLabel('Examples').click();
            await page.keyboard.press('Escape');
        }
        assert.ok(slowest < 250, `a frame came ${slowest} ms late`);
        assert.match(await page.locator('#status').textContent(), /Running freely$/);
        await button(page, 'Stop').click();
        assert.match(await page.locator('#status').textContent(), /Stepping$/);
        assert.match(await register(page, 'PC'), /^010[0-4]$/);
    });
});

test('a program is text, never HTML; every control has its name', async () => {
    await withPage(async (page) => {
        await page.evaluate(() => { window.alerted = false; window.alert = () => { window.alerted = true; }; });
        const hostile = '; <img src=x onerror="window.alerted=true"> <script>window.alerted=true</script>\n' +
            '<b>X</b>: NOP\n        END\n';
        await setProgram(page, hostile);
        await button(page, 'Assemble').click();
        await page.waitForTimeout(400);
        assert.equal(await page.evaluate(() => window.alerted), false);
        assert.equal(await page.locator('#report img, #editor img, #report script').count(), 0);
        assert.match(await page.getByRole('region', { name: 'Report' }).textContent(), /<b>X<\/b>: NOP/);
        for (const name of ['Assemble', 'Step', 'Step over', 'Step over Tarnik subroutines', 'Next line',
                            'Run to cursor', 'Step back', 'Run', 'Run back', 'Stop', 'Reset', 'Board reset', 'Key 0', 'Key 9', 'Key A',
                            'Key D', 'Key ENT', 'Key ESC']) {
            assert.equal(await button(page, name).count(), 1, name);
        }
        for (const name of ['Report', 'Program', 'Source', 'SFR', 'PSW', 'Stack', 'RAM']) {
            assert.equal(await page.getByRole('region', { name, exact: true }).count(), 1, name);
        }
    });
});

test('one language at a time: Polish for a pl-PL browser, English for en-US, the chooser remembered', async () => {
    const cases = [
        { locale: 'pl-PL', lang: 'pl', source: 'Źródło', step: 'Krok', note: /^Asembluj \(Ctrl\+Enter\)/,
            status: /Praca krokowa$/, reset: /Płytka zresetowana: Reset ładuje program ponownie$/,
            told: /^Płytka została zresetowana/, other: 'en' },
        { locale: 'en-US', lang: 'en', source: 'Source', step: 'Step', note: /^Assemble \(Ctrl\+Enter\)/,
            status: /Stepping$/, reset: /Board reset: Reset loads the program again$/, told: /^The board was reset/,
            other: 'pl' },
    ];
    for (const c of cases) {
        const context = await launch(undefined, { locale: c.locale });
        try {
            let page = await openPage(context, site.url);
            assert.equal(await page.locator('html').getAttribute('lang'), c.lang);
            assert.equal(await page.locator('#edit h2').textContent(), c.source);
            assert.match(await page.locator('#note').textContent(), c.note);
            assert.equal(await page.locator('#language').inputValue(), c.lang);
            // The engine's texts in the same language: the status, and what the board's reset
            // key brings.
            await setProgram(page, example('hello_lcd.asm'));
            await button(page, c.step).click();
            await page.waitForFunction((s) => new RegExp(s).test(document.querySelector('#status').textContent),
                c.status.source);
            await page.locator('#board-reset').click();
            assert.match(await page.locator('#status').textContent(), c.reset);
            assert.match(await page.locator('#note').textContent(), c.told);
            await screenshot(page, `web-language-${c.lang}`);
            // The chooser: the page starts again in the other language, and keeps it.
            await page.locator('#language').selectOption(c.other);
            await page.waitForFunction((l) => document.documentElement.lang === l
                && document.body.dataset.ready === 'true', c.other);
            page = await openPage(context, site.url);
            assert.equal(await page.locator('html').getAttribute('lang'), c.other);
            if (page.errors.length > 0) throw new Error(`errors on the page: ${page.errors.join('; ')}`);
        } finally {
            await context.close();
        }
    }
});

test('the page fits the screen at 1366x768 and at 1920x1080', async () => {
    for (const viewport of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
        await withPage(async (page) => {
            const size = await page.evaluate(() => [document.documentElement.scrollWidth,
                document.documentElement.scrollHeight]);
            assert.deepEqual(size, [viewport.width, viewport.height]);
            // Every control at the top is in sight, the last one too.
            const top = await page.evaluate(() => [document.querySelector('#top').scrollWidth,
                document.querySelector('#top').clientWidth]);
            assert.ok(top[0] <= top[1], `the top row is ${top[0]} px wide in ${top[1]}`);
            assert.ok((await button(page, 'Connect board').boundingBox()).x + 60 < viewport.width);
            const program = await page.getByRole('region', { name: 'Program' }).boundingBox();
            assert.ok(program.height > 300, 'the program view is tall enough for its 22 lines');
            await screenshot(page, `web-${viewport.width}`);
        }, viewport);
    }
    // In Polish, whose words are longer, the top wraps to a second row rather than hide any.
    const context = await launch(undefined, { locale: 'pl-PL' });
    try {
        const page = await openPage(context, site.url);
        const top = await page.evaluate(() => [document.querySelector('#top').scrollWidth,
            document.querySelector('#top').clientWidth, document.documentElement.scrollHeight]);
        assert.ok(top[0] <= top[1], `the top row is ${top[0]} px wide in ${top[1]}`);
        assert.equal(top[2], 768);
        assert.ok((await button(page, 'Połącz płytkę').boundingBox()).x + 60 < 1366);
        const program = await page.getByRole('region', { name: 'Program' }).boundingBox();
        assert.ok(program.height > 300, 'the program view is tall enough for its 22 lines');
        await screenshot(page, 'web-1366-pl');
    } finally {
        await context.close();
    }
});
