// A WebSocket bridge to a board's serial line: whatever speaks WebSocket (the page's tests, a
// page on another machine of the lab) reaches the board's line byte for byte, at the line's
// own speed, as if through a serial port. By default it starts tarnik-board and bridges its
// simulated board, relaying the board's own output (--lcd, --io) to standard output.
import { spawn, spawnSync } from 'node:child_process';
import { closeSync, constants, openSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { ReadStream, WriteStream } from 'node:tty';
import { fileURLToPath } from 'node:url';
import { WebSocketServer } from 'ws';

const USAGE = `Usage: node web/bridge.mjs [--port N] [--listen ADDRESS] [--device PATH | --board PATH]
                          [-- TARNIK-BOARD OPTIONS...]

Bridges a board's serial line to a WebSocket, binary messages both ways, one client at a
time. Without --device it starts tarnik-board with the options after -- (say --lcd, or
--faults drop=0.02,corrupt=0.02) and prints its output. It serves until interrupted.

  --port N          the WebSocket's port on ADDRESS (default 8052; 0 picks a free one)
  --listen ADDRESS  where to listen (default 127.0.0.1, this machine only). Anyone who can
                    reach another address can use the board's line: load and run programs
                    on it and read its memory. Give one only on a network you trust.
  --device PATH     bridge this serial line (a board's, at 57,600 baud 8N1) instead
  --board PATH      the tarnik-board to start (default build/bin/tarnik-board)
  --help            show this help and exit

Exit status: 0 when it was stopped, 2 when it could not start.`;

const DEFAULT_BOARD = fileURLToPath(new URL('../build/bin/tarnik-board', import.meta.url));

// The line as the board needs it, where it is a device of its own (a simulated board's
// pseudo-terminal is set so already).
function setLine(path) {
    spawnSync('stty', ['-F', path, '57600', 'raw', '-echo', 'cs8', '-cstopb', '-parenb', 'clocal'], { stdio: 'ignore' });
}

// Starts tarnik-board; answers its process and the path of its line, its first line of output.
function startBoard(board, options, output) {
    const child = spawn(board, options, { stdio: ['pipe', 'pipe', 'inherit'] });
    const lines = createInterface({ input: child.stdout });
    return new Promise((resolve, reject) => {
        child.once('error', reject);
        child.once('exit', (code) => reject(new Error(`tarnik-board stopped (exit status ${code})`)));
        lines.once('line', (path) => {
            lines.on('line', output);
            resolve({ child, path });
        });
    });
}

// { url, bytes: {toBoard, fromBoard}, output: [lines], clients(), close() }. timeline: an array
// that gets [milliseconds, 'to' | 'from', count] for every chunk on the line. server: an HTTP
// server of this process to take the WebSocket's connections at /board-line, beside what it
// serves (a page then reaches the line from its own origin), instead of a port of its own.
export async function startBridge({ port = 8052, listen = '127.0.0.1', server: host, device, board = DEFAULT_BOARD,
    boardOptions = [], output = () => undefined, timeline = null } = {}) {
    const said = [];
    const started = device ? null : await startBoard(board, boardOptions, (line) => {
        said.push(line);
        output(line);
    });
    const path = device ?? started.path;
    if (device) setLine(path);
    const readFd = openSync(path, constants.O_RDWR | constants.O_NOCTTY);
    const writeFd = openSync(path, constants.O_RDWR | constants.O_NOCTTY);
    const fromLine = new ReadStream(readFd);
    const toLine = new WriteStream(writeFd);
    const bytes = { toBoard: 0, fromBoard: 0 };
    let client = null;
    fromLine.on('data', (chunk) => {
        bytes.fromBoard += chunk.length;
        timeline?.push([performance.now(), 'from', chunk.length]);
        if (client?.readyState === 1) client.send(chunk);
    });
    fromLine.on('error', () => undefined);
    toLine.on('error', () => undefined);

    const server = host ? new WebSocketServer({ noServer: true }) : new WebSocketServer({ host: listen, port });
    // Beside the host's other uses: only its own address is taken.
    const upgrade = (request, socket, head) => {
        if (new URL(request.url, 'http://localhost').pathname !== '/board-line') return;
        server.handleUpgrade(request, socket, head, (client) => server.emit('connection', client, request));
    };
    host?.on('upgrade', upgrade);
    if (!host) {
        await new Promise((resolve, reject) => {
            server.once('listening', resolve);
            server.once('error', reject);
        });
    }
    server.on('connection', (socket) => {
        if (client) {
            socket.close(1013, 'the board\'s line is in use');
            return;
        }
        client = socket;
        socket.on('message', (data, binary) => {
            if (!binary) return;
            bytes.toBoard += data.length;
            timeline?.push([performance.now(), 'to', data.length]);
            toLine.write(data);
        });
        socket.on('close', () => { if (client === socket) client = null; });
    });
    const { address, port: bound } = (host ?? server).address();
    return {
        url: `ws://${address.includes(':') ? `[${address}]` : address}:${bound}/${host ? 'board-line' : ''}`,
        bytes,
        output: said,
        clients: () => server.clients.size,
        // Unplugged: the client's socket closes, and the board started here stops.
        async close() {
            host?.off('upgrade', upgrade);
            for (const socket of server.clients) socket.terminate();
            await new Promise((resolve) => server.close(resolve));
            fromLine.destroy();
            toLine.destroy();
            try { closeSync(readFd); } catch { /* closed with its stream */ }
            try { closeSync(writeFd); } catch { /* closed with its stream */ }
            if (started) {
                started.child.removeAllListeners('exit');
                started.child.stdin.end();
                started.child.kill();
            }
        },
    };
}

function parse(args) {
    const options = { boardOptions: [] };
    for (let i = 0; i < args.length; i++) {
        const a = args[i];
        const value = () => {
            if (i + 1 >= args.length) throw new Error(`${a} needs a value`);
            return args[++i];
        };
        if (a === '--') {
            options.boardOptions = args.slice(i + 1);
            break;
        } else if (a === '--help') options.help = true;
        else if (a === '--port') {
            options.port = Number(value());
            if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
                throw new Error('--port takes 0 to 65535');
            }
        } else if (a === '--listen') options.listen = value();
        else if (a === '--device') options.device = value();
        else if (a === '--board') options.board = value();
        else throw new Error(`unknown option ${a}`);
    }
    return options;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    let options;
    try {
        options = parse(process.argv.slice(2));
    } catch (failure) {
        console.error(`bridge: ${failure.message}\n\n${USAGE}`);
        process.exit(2);
    }
    if (options.help) {
        console.log(USAGE);
        process.exit(0);
    }
    try {
        const bridge = await startBridge({ ...options, output: (line) => console.log(line) });
        console.log(`The board's line is on ${bridge.url}`);
        const stop = async () => {
            await bridge.close();
            process.exit(0);
        };
        process.on('SIGINT', stop);
        process.on('SIGTERM', stop);
    } catch (failure) {
        console.error(`bridge: ${failure.message}`);
        process.exit(2);
    }
}
