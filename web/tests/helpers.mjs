// The page in a real browser: Debian's Chromium driven by playwright-core, the site served
// from build-wasm/site on a port of its own, a fresh profile for every browser.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

export const TOP = fileURLToPath(new URL('../../', import.meta.url));
const TARNIKASM = join(TOP, 'build/bin/tarnikasm');

export async function startServer(site) {
    const server = await serve(0, site);
    return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// extra: more of the context's options. The browser speaks English unless a test gives it
// another locale, whatever the machine's.
export async function launch(viewport = { width: 1366, height: 768 }, extra = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'tarnik-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        locale: 'en-US',
        ...extra,
        executablePath: '/usr/bin/chromium',
        headless: true,
        viewport,
        acceptDownloads: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    context.close = ((close) => async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    })(context.close.bind(context));
    return context;
}

// A fresh browser on the page at url, the body run on it, no error on the page after.
export async function withPage(url, body, viewport) {
    const context = await launch(viewport);
    try {
        const page = await openPage(context, url);
        await body(page, context);
        if (page.errors.length > 0) throw new Error(`errors on the page: ${page.errors.join('; ')}`);
    } finally {
        await context.close();
    }
}

export async function openPage(context, url) {
    const page = context.pages()[0] ?? await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    return page;
}

// The editor's text replaced, as pasted.
export async function setProgram(page, text) {
    await page.locator('.cm-content').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.insertText(text);
}

// The editor's lines as shown (a short program is shown whole).
export async function editorText(page) {
    return (await page.locator('.cm-line').allTextContents()).join('\n');
}

export function button(page, name) {
    return page.getByRole('button', { name, exact: true });
}

export async function lcd(page) {
    return page.getByRole('img', { name: /^LCD:/ }).getAttribute('aria-label');
}

export async function register(page, name) {
    return page.getByRole('region', { name: 'SFR' }).getByLabel(name, { exact: true }).textContent();
}

// What the native tarnikasm makes of the text: its HEX file.
export function nativeHex(text) {
    const dir = mkdtempSync(join(tmpdir(), 'tarnik-native-'));
    writeFileSync(join(dir, 'prog.asm'), text);
    try {
        execFileSync(TARNIKASM, [join(dir, 'prog.asm')]);
    } catch {
        // errors leave the HEX file empty, as the page's
    }
    const hex = readFileSync(join(dir, 'prog.hex'), 'latin1');
    rmSync(dir, { recursive: true });
    return hex;
}

export function example(name) {
    return readFileSync(join(TOP, 'examples', name), 'utf8');
}

// Pictures for looking at, when TARNIK_SCREENSHOTS names a folder.
export async function screenshot(page, name) {
    const dir = process.env.TARNIK_SCREENSHOTS;
    if (dir) {
        mkdirSync(dir, { recursive: true });
        await page.screenshot({ path: join(dir, `${name}.png`) });
    }
}
