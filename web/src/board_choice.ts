// Which board the page debugs: a simulated one, as the board chooser says, or the real board on
// a serial port (Connect board; Simulated board goes back). It makes the sessions; the page
// draws whichever it is given.
import type { Answer, EditorProgram, Engine, PageSession, Tables } from './engine';
import { simulatedSession } from './engine';
import { BoardOnPort, noWebSerial, portName, webSerial } from './serial_line';
import type { SerialPortLike } from './serial_line';
import type { Store } from './store';
import { t } from './texts';

const $ = <T extends HTMLElement = HTMLElement>(selector: string) => document.querySelector<T>(selector)!;

export interface BoardChoiceEvents {
    // The session to use from now on; the last one is the page's to let go.
    use(session: PageSession | null): void;
    present(answer: Answer): void;
    note(text: string): void;
    editorProgram(): EditorProgram;
}

export class BoardChoice {
    private board = '1:22';
    // A real board's port, when one is connected in place of the simulated board.
    private onPort: BoardOnPort | null = null;
    // The port allowed before was not the board: the next Connect board asks for one.
    private askForPort = false;

    constructor(private readonly engine: Engine, private readonly store: Store, tables: Tables,
                private readonly events: BoardChoiceEvents) {
        const boards = $<HTMLSelectElement>('#board-model');
        for (const b of tables.boards) boards.append(new Option(b.title, `${b.model}:${b.version}`));
        boards.addEventListener('change', async () => {
            this.board = boards.value;
            await this.store.setSetting('board', this.board);
            this.simulated();
        });
        const connect = $<HTMLButtonElement>('#connect-board');
        if (!webSerial()) connect.title = noWebSerial();
        connect.addEventListener('click', () => void this.connect());
        $('#simulated-board').addEventListener('click', async () => {
            await this.closePort();
            this.simulated();
            this.events.note(t('The simulated board is back.'));
        });
    }

    // The board chosen last time, or the first, simulated.
    async start(): Promise<void> {
        this.board = (await this.store.setting<string>('board')) ?? this.board;
        const boards = $<HTMLSelectElement>('#board-model');
        boards.value = this.board;
        if (boards.value !== this.board) this.board = boards.value; // a board no longer offered
        this.simulated();
    }

    private simulated(): void {
        const [model, version] = this.board.split(':').map(Number);
        const session = this.engine.Session.create(model, version);
        this.show(false);
        this.events.use(session ? simulatedSession(session) : null);
    }

    private show(real: boolean): void {
        $('#board').classList.toggle('on-port', real);
        $('#real-board').hidden = !real;
        $('#board-model').hidden = real;
        $('#simulated-board').hidden = !real;
    }

    // The port the student allowed before is taken without asking; otherwise the browser asks.
    private async connect(): Promise<void> {
        const serial = webSerial();
        if (!serial) {
            this.events.note(noWebSerial());
            return;
        }
        if (!window.crossOriginIsolated) {
            this.events.note(t('Reload the page once, then Connect board: the browser reaches a serial port only '
                + 'from a page set up for it, which a reload makes this one.'));
            return;
        }
        let port: SerialPortLike;
        try {
            const known = this.askForPort ? [] : await serial.getPorts();
            port = known[0] ?? await serial.requestPort();
        } catch {
            this.events.note(t('No port was chosen.'));
            return;
        }
        const wasOnPort = this.onPort !== null;
        await this.closePort();
        let board: BoardOnPort;
        try {
            board = await BoardOnPort.open(port, () => this.events.note(t('The board\'s port is gone: the cable came '
                + 'out or the board lost power. Connect board connects it again; Simulated board goes back to the '
                + 'simulated one.')));
        } catch (failure) {
            this.askForPort = true;
            if (wasOnPort) this.simulated(); // the port let go was the session's
            this.events.note(failure instanceof Error ? failure.message : String(failure));
            return;
        }
        this.onPort = board;
        this.show(true);
        this.events.use(board.session);
        this.events.note(t('Looking for the board on %1…', portName(port)));
        const answer = await board.session.act('connect', this.events.editorProgram());
        if (this.onPort !== board) return; // let go meanwhile
        this.events.present(answer);
        const found = answer.outcome.views.state === 'BoardFound';
        this.askForPort = !found;
        if (found) this.events.note(t('The board is connected: Step (Ctrl+F7) or Run (F9) loads your program to it.'));
    }

    private async closePort(): Promise<void> {
        const board = this.onPort;
        this.onPort = null;
        await board?.close();
    }
}
