// The page on a real board's line, against the wire's own time at 57,600 baud: tarnik-board's
// simulated board (the real monitor, paced to the real line speed) behind the WebSocket bridge,
// reached through a navigator.serial that streams through it, as in the tests. The site and the
// bridge are served by a process of their own, so that the browser's driver does not share it
// with the line; the bridge keeps a timeline of the line. A byte's wire time is 10 bits.
//  - a Step (median of 30): the line's busy span, from the command's first byte to the reply's
//    last, and the click to the redrawn views;
//  - a download of 32 KB (Reset loads it again): the blocks' span on the line, median of 3;
//  - where the time between exchanges goes: the line idle from a reply to the next command,
//    of which the page's own turn (from the reply's last chunk in the line's worker to the next
//    command out of it) and a WebSocket round trip between the page and node (the rig's, which
//    a real serial port does not make);
//  - the page's tasks over 50 ms while Steps wait on the wire.
// Not a test: it prints figures. After sh scripts/web.sh --no-serve:
//   node web/bench_serial.mjs [--in-page]
import { spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { WebSocketServer } from 'ws';
import { startBridge } from './bridge.mjs';
import { serve } from './serve.mjs';
import { fakeSerial, siteWithSerialInWorkers } from './tests/fake_serial.mjs';
import { button, launch, openPage, setProgram, TOP } from './tests/helpers.mjs';

// The line's process: the site, the bridge at /board-line, an echo at /echo; each line on its
// standard input asks for the timeline since the last.
async function lineServer(site) {
    const server = await serve(0, site);
    const timeline = [];
    await startBridge({ server, timeline });
    const echo = new WebSocketServer({ noServer: true });
    server.on('upgrade', (request, socket, head) => {
        if (request.url === '/echo') echo.handleUpgrade(request, socket, head, (c) => c.on('message', (d) => c.send(d)));
    });
    console.log(`http://127.0.0.1:${server.address().port}/`);
    createInterface({ input: process.stdin })
        .on('line', () => console.log(JSON.stringify(timeline.splice(0))))
        .on('close', () => process.exit(0));
}

const BYTE_MS = 10 * 1000 / 57600;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (ms, wire) => `${ms.toFixed(2)} ms against ${wire.toFixed(2)} ms on the wire: ${(ms / wire).toFixed(3)}x`;

// The span of the chunks on the line, their bytes' wire time, and the idle gaps from each
// reply's last chunk to the next command's first.
function onLine(chunks) {
    const span = chunks.at(-1)[0] - chunks[0][0] + chunks.at(-1)[2] * BYTE_MS;
    const wire = chunks.reduce((sum, [, , count]) => sum + count, 0) * BYTE_MS;
    const gaps = [];
    for (let i = 1; i < chunks.length; i++) {
        if (chunks[i][1] === 'to' && chunks[i - 1][1] === 'from') gaps.push(chunks[i][0] - chunks[i - 1][0]);
    }
    return { span, wire, gaps };
}

async function bench() {
    // The line's worker moves the port's bytes, as in current Chrome; --in-page: the page does,
    // as in browsers whose workers have no serial ports.
    const inPage = process.argv.includes('--in-page');
    const site = inPage ? join(TOP, 'build-wasm/site') : siteWithSerialInWorkers(join(TOP, 'build-wasm/site'), {});
    const child = spawn(process.execPath, [fileURLToPath(import.meta.url), '--line-server', site],
        { stdio: ['pipe', 'pipe', 'inherit'] });
    const replies = createInterface({ input: child.stdout });
    const reply = () => new Promise((resolve) => replies.once('line', resolve));
    const url = await reply();
    const timeline = async () => {
        child.stdin.write('\n');
        return JSON.parse(await reply());
    };
    const context = await launch();
    await context.addInitScript(fakeSerial, {});
    console.log(`the port's bytes moved by ${inPage ? 'the page' : 'the line\'s worker'}`);
    const page = await openPage(context, url);
    await button(page, 'Connect board').click();
    await page.waitForFunction(() => /Board found$/.test(document.querySelector('#status').textContent), null,
        { timeout: 20000 });

    // Clicks the button and waits for the page to draw the answer (the measure act() leaves);
    // answers that time and the line's timeline meanwhile. Looked at every 20 ms, not every
    // frame, so that the driver's messages stay few.
    async function timed(name, command) {
        const entry = `command ${command}`;
        const before = await page.evaluate((n) => performance.getEntriesByName(n).length, entry);
        await timeline();
        await button(page, name).click();
        await page.waitForFunction(([n, count]) => performance.getEntriesByName(n).length > count, [entry, before],
            { timeout: 60000, polling: 20 });
        const ms = await page.evaluate((n) => performance.getEntriesByName(n).at(-1).duration, entry);
        return { ms, line: await timeline() };
    }

    // 32 KB: code at 0000H and a byte at 7EFFH, the space between downloaded as it stands.
    await setProgram(page, `            ORG     0
            LJMP    START
            ORG     0100H
START:      INC     A
            SJMP    START
            ORG     7EFFH
            DB      0A5H
            END
`);
    await timed('Step', 'step'); // assembles and loads
    const downloads = [];
    for (let i = 0; i < 3; i++) {
        const { line } = await timed('Reset', 'reset');
        // The blocks: from the first block's 5-byte header to the acknowledgement of the last.
        const first = line.findIndex(([, way, count], at) => way === 'to' && count === 5 && line[at + 2]?.[2] === 257);
        const last = line.findLastIndex(([, way, count]) => way === 'to' && count === 257);
        downloads.push(onLine(line.slice(first, line.findIndex(([, way], at) => at > last && way === 'from') + 1)));
    }
    const download = downloads.sort((a, b) => a.span - b.span)[1];
    console.log(`download of 32 KB, its blocks on the line: ${ratio(download.span, download.wire)} `
        + '(median of 3; goal <= 1.05x)');

    await page.evaluate(() => {
        window.__long = [];
        new PerformanceObserver((list) => window.__long.push(...list.getEntries().map((e) => e.duration)))
            .observe({ type: 'longtask' });
    });
    const mover = inPage ? page : page.workers().find((w) => w.url().includes('line_worker'));
    await mover.evaluate(() => { globalThis.__serial.turns = []; });
    const steps = [];
    for (let i = 0; i < 30; i++) steps.push(await timed('Step', 'step'));
    const lines = steps.map((s) => onLine(s.line));
    const wire = median(lines.map((l) => l.wire));
    console.log(`a Step on the line: ${ratio(median(lines.map((l) => l.span)), wire)} (median of 30; goal <= 1.2x)`);
    console.log(`a Step, click to redrawn views: ${ratio(median(steps.map((s) => s.ms)), wire)}`);
    // A Step's first command follows the click, not a reply: its turns are the other three.
    const turns = (await mover.evaluate(() => globalThis.__serial.turns)).filter((_, i) => i % 4 !== 0);
    const trips = await page.evaluate(async () => {
        const socket = new WebSocket(`${location.origin.replace(/^http/, 'ws')}/echo`);
        await new Promise((resolve) => { socket.onopen = resolve; });
        const times = [];
        for (let i = 0; i < 50; i++) {
            const start = performance.now();
            await new Promise((resolve) => { socket.onmessage = resolve; socket.send(new Uint8Array([0x54, 0xAC])); });
            times.push(performance.now() - start);
        }
        socket.close();
        return times;
    });
    console.log(`between exchanges (medians): the line idle ${median(lines.flatMap((l) => l.gaps)).toFixed(2)} ms, `
        + `of which the page's turn ${median(turns).toFixed(2)} ms and the rig's WebSocket round trip `
        + `${median(trips).toFixed(2)} ms`);
    const long = await page.evaluate(() => window.__long);
    console.log(`the page's tasks over 50 ms during the Steps: ${long.length}`
        + `${long.length ? ` (longest ${Math.max(...long).toFixed(0)} ms)` : ''} (goal 0)`);

    await context.close();
    child.stdin.end();
    if (!inPage) rmSync(site, { recursive: true, force: true });
}

const at = process.argv.indexOf('--line-server');
if (at > 0) await lineServer(process.argv[at + 1]);
else await bench();
