// The page against what an adversary, or bad luck, brings: a share link with a megabyte of
// faulty lines, a macro that explodes, a NUL in the text, a browser without IndexedDB, storage
// that is full, a damaged link.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { button, editorText, launch, lcd, openPage, setProgram, startServer } from './helpers.mjs';

let site;
before(async () => { site = await startServer(); });
after(() => site.server.close());

// A link as the page's Share makes one: the program's JSON, deflated, in base64url.
function linkCarrying(name, text) {
    const packed = deflateRawSync(Buffer.from(JSON.stringify({ name, text })));
    return `${site.url}#program=${packed.toString('base64url')}`;
}

async function withContext(body, prepare) {
    const context = await launch();
    try {
        if (prepare) await prepare(context);
        await body(context);
    } finally {
        await context.close();
    }
}

const report = (page) => page.getByRole('region', { name: 'Report' }).textContent();

test('a share link with a megabyte of faulty lines: the page starts, shows the first 1,000, and starts again', async () => {
    const faulty = '        FOO     A,B\n'.repeat(55000);
    const link = linkCarrying('flood.asm', faulty);
    assert.ok(link.length < 10000, `the link is short: ${link.length}`);
    await withContext(async (context) => {
        const page = await openPage(context, link);
        await page.waitForFunction(() => /more faulty lines/.test(document.querySelector('#report').textContent),
            null, { timeout: 20000 });
        const text = await report(page);
        assert.match(text, /\.\.\. and 54000 more faulty lines: the listing has every one/);
        assert.equal(await page.locator('#report .faulty').count(), 2000); // each line and its message
        assert.match(text, /Assemble Errors: 55000/);
        assert.match(await lcd(page), /^LCD:/);
        assert.match(await page.locator('#status').textContent(), /no program/);
        // The listing, all 110,000 lines of it, a window at a time.
        await page.getByRole('tab', { name: 'Listing' }).click();
        const listing = page.getByRole('region', { name: 'Listing' });
        assert.match(await listing.textContent(), /^ {5}1 {26}FOO {5}A,B\n\*\*\*\*\* _ERROR 2 /);
        await listing.evaluate((box) => { box.scrollTop = box.scrollHeight; });
        await page.waitForFunction(() => / 55000 {26}FOO/.test(document.querySelector('#listing').textContent));
        // The file was kept as the current one: a reload starts the page again all the same.
        await page.reload();
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
        await page.waitForFunction(() => /more faulty lines/.test(document.querySelector('#report').textContent),
            null, { timeout: 20000 });
        assert.deepEqual(page.errors, []);
    });
});

test('a macro that explodes to 131,072 lines: the report comes, and the page answers', async () => {
    let text = 'M0      MACRO\n        INC     A\n        ENDM\n';
    for (let i = 1; i <= 17; i++) text += `M${i}      MACRO\n        M${i - 1}\n        M${i - 1}\n        ENDM\n`;
    text += '        M17\n        END\n';
    await withContext(async (context) => {
        const page = await openPage(context, site.url);
        const started = Date.now();
        await setProgram(page, text);
        await page.waitForFunction(() => /Assemble Errors: [1-9]/.test(document.querySelector('#report').textContent),
            null, { timeout: 10000 });
        assert.ok(Date.now() - started < 6000, `the report came after ${Date.now() - started} ms`);
        assert.match(await report(page), /CODE OUT OF 64K PROGRAM MEMORY SPACE/);
        await button(page, 'Assemble').click(); // still answering
        assert.deepEqual(page.errors, []);
    });
});

test('a NUL in the program is text: the lines after it are assembled and their errors shown', async () => {
    await withContext(async (context) => {
        const page = await openPage(context, site.url);
        await setProgram(page, '        NOP\n\0\n        MOV     A,#300\n        FOO\n        END\n');
        await button(page, 'Assemble').click();
        const text = await report(page);
        assert.match(text, /NUL CHARACTER IN LINE/);
        assert.match(text, /Lines assembled: 5/);
        assert.match(text, /Assemble Errors: 3/);
        assert.doesNotMatch(await page.locator('#note').textContent(), /no errors/);
    });
});

test('without IndexedDB the page works in memory and says once that files are not kept', async () => {
    await withContext(async (context) => {
        const page = await openPage(context, site.url);
        await page.locator('#message[open]').waitFor();
        assert.match(await page.locator('#message-text').textContent(), /your files last until the page is closed/);
        await page.locator('#message-ok').click();
        await setProgram(page, '        NOP\n        END\n');
        await button(page, 'Step').click();
        assert.match(await page.locator('#status').textContent(), /Stepping$/);
        assert.equal(await editorText(page), '        NOP\n        END\n');
    }, (context) => context.addInitScript(() => {
        Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });
    }));
});

test('storage that is full: saving backs off and says so in a line that stays, until it works again', async () => {
    await withContext(async (context) => {
        const page = await openPage(context, site.url);
        await page.evaluate(() => { window.failSaves = true; });
        await page.locator('.cm-content').click();
        await page.keyboard.type('; more');
        const banner = page.getByRole('alert');
        await banner.waitFor();
        assert.match(await banner.textContent(), /not being saved.*Save \.asm downloads/s);
        assert.equal(await page.locator('#message[open]').count(), 0, 'no box in the way of the typing');
        const before = await page.evaluate(() => window.putAttempts);
        await page.waitForTimeout(3000);
        const attempts = await page.evaluate(() => window.putAttempts) - before;
        assert.ok(attempts <= 3, `${attempts} attempts in 3 s`);
        await page.evaluate(() => { window.failSaves = false; });
        await page.keyboard.type(' again');
        await banner.waitFor({ state: 'hidden' });
    }, (context) => context.addInitScript(() => {
        window.putAttempts = 0;
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
            if (window.failSaves && this.name === 'programs') {
                window.putAttempts++;
                throw new DOMException('the quota is full', 'QuotaExceededError');
            }
            return put.apply(this, args);
        };
    }));
});

test('a damaged link says so, and a shared file is named as it was saved', async () => {
    await withContext(async (context) => {
        const page = await openPage(context, `${site.url}#program=AAAA-not-deflate`);
        assert.equal(await page.locator('#note').textContent(), 'This link is damaged: it carries no program that can be read.');
    });
    await withContext(async (context) => {
        const page = await openPage(context, linkCarrying('../My Program!.asm', '        NOP\n        END\n'));
        assert.equal(await page.locator('#note').textContent(),
            'My_Program_.asm: a program from a shared link, kept as a new file.');
    });
});
