// The page: the editor, the assembler's report, the debugger's panels and the simulated board.
// A thin skin: what a command does, what the panels show and what the board does is the
// engine's; here the page keeps the student's files, wires the controls and draws.
import './style.css';
import { BoardPanel } from './board';
import { DebugTools } from './debug_tools';
import { ExerciseCheck } from './exercise_check';
import { ProgramEditor } from './editor';
import type { Action, Actions, Answer, Assembly, EditorProgram, Engine, Session, Tables } from './engine';
import { BreakpointChange, loadEngine } from './engine';
import { examples } from './examples';
import { shareLink, sharedProgram } from './share';
import type { NamedText } from './share';
import { ListingView } from './listing_view';
import { newId, openStore } from './store';
import type { Program, Store } from './store';
import { DebuggerViews } from './views';

const $ = <T extends HTMLElement = HTMLElement>(selector: string) => document.querySelector<T>(selector)!;

// The diagnostics follow the typing after this pause; the files are written after this one.
const ASSEMBLE_PAUSE_MS = 300;
const SAVE_PAUSE_MS = 250;
// A save that failed is tried again after this, doubled each time up to a minute.
const FIRST_RETRY_MS = 1000;
const LONGEST_RETRY_MS = 60000;
// The tabs under the editor.
const TABS = ['report', 'listing', 'breakpoints', 'xram', 'check'] as const;
type Tab = typeof TABS[number];
// Board time one animation frame may run at most (a tab that slept does not catch up).
const LONGEST_FRAME_MS = 100;

class Page {
    private programs: Program[] = [];
    private current!: Program;
    private session: Session | null = null;
    private board = '1:22';
    // From the engine's last answer: whether the board has the editor's program as it stands,
    // and what may be done now.
    private holds = false;
    private actions: Actions | null = null;
    private assembleTimer = 0;
    private saveTimer = 0;
    private retryMs = 0; // the wait before saving again after a failure; 0 while saves succeed
    private toldUnsaved = false;
    private readonly listing: ListingView;
    private lastFrame = 0;
    private readonly tables: Tables;
    private readonly editor: ProgramEditor;
    private readonly views: DebuggerViews;
    private readonly boardPanel: BoardPanel;
    private readonly tools: DebugTools;
    private readonly exercise: ExerciseCheck;

    constructor(private readonly engine: Engine, private readonly store: Store) {
        const tables = engine.tables();
        this.tables = tables;
        this.editor = new ProgramEditor($('#editor'), engine, tables, () => this.edited(),
            (line) => this.toggleBreakpointAtLine(line));
        this.views = new DebuggerViews($('#debugger'), tables, {
            setValue: (name, value) => this.withSession((s) => s.setValue(name, value)),
            toggleBreakpoint: (address) => this.withSession((s) => s.breakpoint(address, BreakpointChange.Toggle)),
        });
        this.tools = new DebugTools($('#breakpoints'), $('#xram'), {
            change: (address, change) => this.withSession((s) => s.breakpoint(address, change)),
            deleteAll: () => {
                this.editor.showBreakpoints([]);
                this.withSession((s) => s.breakpoint(0, BreakpointChange.DeleteAll));
            },
            read: (address, count, ioPage) => this.session?.externalData(address, count, ioPage) ?? null,
        });
        this.exercise = new ExerciseCheck(engine, $('#check'), $('#exercise-name'));
        this.listing = new ListingView($('#listing'), (from, count) => engine.listingLines(from, count));
        this.boardPanel = new BoardPanel($('#board'), tables, {
            press: (key) => this.withSession((s) => s.boardInput('press', key)),
            release: (key) => this.withSession((s) => s.boardInput('release', key)),
            resetKey: () => this.withSession((s) => s.boardInput('resetKey')),
            setSwitch: (port, bit, high) => this.withSession((s) => s.boardInput('switch', port, bit, high ? 1 : 0)),
            setKnob: (knob, value) => this.withSession((s) => s.boardInput('knob', knob, value)),
        });
        this.wireControls();
    }

    // Nothing here depends on what the current file holds: a file the engine cannot take is
    // opened as plain text, with a note.
    async start(): Promise<void> {
        this.programs = await this.store.programs();
        if (this.programs.length === 0) {
            const first = examples.find((e) => e.name === 'hello_lcd.asm') ?? examples[0];
            await this.addProgram(first.name, first.text);
        }
        const shared = await sharedProgram(location.hash);
        history.replaceState(null, '', location.pathname + location.search);
        this.exercise.open((shared !== 'damaged' ? shared?.exercise : null) ??
            (await this.store.setting<NamedText>('exercise')) ?? null);
        if (shared && shared !== 'damaged') {
            if (shared.exercise) await this.store.setSetting('exercise', shared.exercise);
            await this.addProgram(shared.program.name, shared.program.text);
            this.note(`${this.current.name}: a program from a shared link, kept as a new file.`);
        } else {
            const id = await this.store.setting<string>('current');
            await this.open(this.programs.find((p) => p.id === id) ?? this.programs[0]);
            if (shared === 'damaged') this.note('This link is damaged: it carries no program that can be read.');
        }
        if (!this.store.keeps) {
            this.message('Files', 'This browser lets the page keep nothing (a private window?): your files last until '
                + 'the page is closed. Save .asm downloads the file you are working on.');
        }
        this.board = (await this.store.setting<string>('board')) ?? this.board;
        const boards = $<HTMLSelectElement>('#board-model');
        boards.value = this.board;
        if (boards.value !== this.board) this.board = boards.value; // a board no longer offered
        this.newSession();
        requestAnimationFrame((t) => this.frame(t));
    }

    // ---- files ----

    private safeName(name: string): string {
        let clean = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9_.-]/g, '_').slice(0, 60);
        if (!clean.toLowerCase().endsWith('.asm')) clean = `${clean.replace(/\.+$/, '')}.asm`;
        if (clean === '.asm') clean = 'program.asm';
        const taken = new Set(this.programs.map((p) => p.name));
        let unique = clean;
        for (let n = 2; taken.has(unique); n++) unique = clean.replace(/\.asm$/i, `-${n}.asm`);
        return unique;
    }

    private async addProgram(name: string, text: string): Promise<void> {
        const program: Program = { id: newId(), name: this.safeName(name), text, updated: Date.now() };
        this.programs.push(program);
        await this.store.save(program);
        await this.open(program);
    }

    private async open(program: Program): Promise<void> {
        await this.saveNow();
        this.current = program;
        this.editor.show(program.text);
        this.listFiles();
        await this.store.setSetting('current', program.id).catch(() => undefined);
        this.session?.edited();
        this.act('show');
        // Diagnosed once the page is drawn: a file the engine fails on stays open as text.
        setTimeout(() => this.diagnose(), 0);
    }

    private listFiles(): void {
        this.programs.sort((a, b) => a.name.localeCompare(b.name));
        const list = $<HTMLSelectElement>('#file-list');
        list.replaceChildren(...this.programs.map((p) => {
            const option = document.createElement('option');
            option.value = p.id;
            option.textContent = p.name;
            return option;
        }));
        list.value = this.current.id;
    }

    private edited(): void {
        this.current.text = this.editor.text;
        this.current.updated = Date.now();
        if (this.session && this.holds) {
            this.session.edited();
            this.act('show'); // the buttons as they are for a program not loaded as it stands
        }
        clearTimeout(this.saveTimer);
        this.saveTimer = window.setTimeout(() => void this.saveNow(), SAVE_PAUSE_MS);
        clearTimeout(this.assembleTimer);
        this.assembleTimer = window.setTimeout(() => this.diagnose(), ASSEMBLE_PAUSE_MS);
    }

    // Writes the current file; a failure (the browser's storage full) is tried again later,
    // ever more rarely, and told once with what to do.
    async saveNow(): Promise<void> {
        clearTimeout(this.saveTimer);
        if (!this.current) return;
        try {
            await this.store.save(this.current);
            this.retryMs = 0;
        } catch {
            this.retryMs = Math.min(this.retryMs ? 2 * this.retryMs : FIRST_RETRY_MS, LONGEST_RETRY_MS);
            this.saveTimer = window.setTimeout(() => void this.saveNow(), this.retryMs);
            if (!this.toldUnsaved) {
                this.toldUnsaved = true;
                this.message('Not saved', 'Your work is not being saved: the browser\'s storage for this page is full. '
                    + 'Save .asm downloads the file; deleting programs you no longer need makes room.');
            }
        }
    }

    // A save when none is waiting for a retry: what the page's failure handlers ask for.
    saveSoon(): void {
        if (this.retryMs === 0) void this.saveNow();
    }

    private download(name: string, text: string): void {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }

    private stem(): string {
        return this.current.name.replace(/\.asm$/i, '');
    }

    // ---- the assembler ----

    private assemble(): Assembly {
        const assembly = this.engine.assemble(this.current.name, this.editor.text);
        this.editor.showAssembly(assembly);
        return assembly;
    }

    private diagnose(): void {
        performance.mark('diagnose');
        try {
            this.showReport(this.assemble());
        } catch (failure) {
            this.editor.showAssembly({ status: 2, hex: '', listingLines: 0, report: '', diagnostics: [],
                moreDiagnostics: 0, symbols: [] });
            $('#report').textContent = `${this.current.name} could not be assembled (${String(failure)}); it is open as plain text.`;
            this.note(`${this.current.name} is open as plain text: the assembler failed on it.`);
        }
        performance.measure('diagnose', 'diagnose'); // read by bench.mjs
    }

    // The report as tarnikasm prints it, its first faulty lines (the engine says how many more
    // there are); a faulty line and its message lead to the line.
    private showReport(assembly: Assembly): void {
        const lines = assembly.report.replace(/\n$/, '').split('\n');
        let faulty = 0;
        const rows = document.createDocumentFragment();
        lines.forEach((text, i) => {
            const row = document.createElement('div');
            row.textContent = text;
            const isMessage = text.startsWith('*****');
            const before = lines[i + 1]?.startsWith('*****');
            if (isMessage || before) {
                const diagnostic = assembly.diagnostics[isMessage ? faulty++ : faulty];
                if (diagnostic) {
                    row.className = `faulty ${diagnostic.kind}`;
                    row.tabIndex = 0;
                    row.title = `Line ${diagnostic.line}`;
                    const go = () => this.editor.goToLine(diagnostic.line);
                    row.addEventListener('click', go);
                    row.addEventListener('keydown', (e) => { if (e.key === 'Enter') go(); });
                }
            }
            rows.append(row);
        });
        const report = $('#report');
        report.replaceChildren(rows);
        // The first faulty line in sight, or else the totals.
        const first = report.querySelector<HTMLElement>('.faulty');
        report.scrollTop = first ? first.offsetTop - report.offsetTop - 4 : report.scrollHeight;
        this.listing.show(assembly.listingLines);
    }

    // ---- the debugger ----

    private newSession(): void {
        this.session?.delete();
        const [model, version] = this.board.split(':').map(Number);
        this.session = this.engine.Session.create(model, version);
        this.act('show');
    }

    // The program in the editor, as the debugger's actions take it.
    private editorProgram(): EditorProgram {
        return {
            name: this.current.name, text: this.editor.text,
            breakpoints: this.editor.breakpointLines(), cursorLine: this.editor.cursorLine(),
        };
    }

    // One of the debugger's actions on the program in the editor: the engine loads it first
    // when the board does not have it as it stands.
    private act(action: Action): void {
        if (!this.session) return;
        performance.mark('command');
        try {
            const answer = this.session.act(action, this.editorProgram());
            if (answer.assembly) {
                this.editor.showAssembly(answer.assembly);
                this.showReport(answer.assembly);
            }
            this.present(answer);
        } finally {
            performance.measure(`command ${action}`, 'command'); // read by bench.mjs
        }
    }

    private withSession(call: (session: Session) => Answer): void {
        if (this.session) this.present(call(this.session));
    }

    // A breakpoint toggled in the editor's gutter: the engine's, when the board has the program
    // as it stands; otherwise the editor keeps it until the next load places it.
    private toggleBreakpointAtLine(line: number): void {
        if (!this.session) return;
        const answer = this.session.breakpointAtLine(line, BreakpointChange.Toggle);
        if (answer.holds) {
            this.present(answer);
            return;
        }
        const lines = this.editor.breakpointLines();
        const at = lines.findIndex((b) => b.line === line);
        this.editor.showBreakpoints(at >= 0 ? lines.filter((_, i) => i !== at) : [...lines, { line, enabled: true }]);
    }

    // Draws what the engine answered: what it said, the views, the breakpoints, the buttons.
    private present(answer: Answer): void {
        const { outcome } = answer;
        this.holds = answer.holds;
        this.actions = outcome.actions;
        const views = outcome.views;
        this.views.show(views, outcome.actions.setValue);
        if (this.holds) {
            this.editor.showBreakpoints(views.breakpoints.filter((b) => b.line > 0)
                .map((b) => ({ line: b.line, enabled: b.enabled })));
        }
        this.tools.showBreakpoints(this.holds ? views.breakpoints : [], outcome.actions.breakpoints);
        $('#stopwatch').textContent = views.stopwatch || '';
        if (!$('#xram').hidden && outcome.actions.readExternal) this.tools.readXram();
        this.editor.markDebugLines({ current: views.source.line, caller: views.source.callerLine });
        $('#where').textContent = views.source.where;
        $('#status').textContent = views.status;
        for (const button of document.querySelectorAll<HTMLButtonElement>('#debug-toolbar button')) {
            const command = button.dataset.command!;
            button.disabled = command === 'stop' ? !outcome.actions.stop
                : command === 'reset' ? !outcome.actions.reset : !outcome.actions.step;
        }
        for (const said of outcome.said) {
            if (said.kind === 'message') this.message(said.caption.trim(), said.text);
            else if (said.kind === 'note') this.note(said.text);
        }
        if (outcome.refusal) this.note(outcome.refusal);
        if (outcome.answer) this.note(outcome.answer);
    }

    private showBoard(now: number): void {
        if (this.session) this.boardPanel.show(this.session.board(now, this.boardPanel.timeBase));
    }

    // Every animation frame: the board runs by the time that passed while the program runs, and
    // the board panel is drawn (the cursor blinks even while the program is held).
    private frame(now: number): void {
        const elapsed = Math.min(now - (this.lastFrame || now), LONGEST_FRAME_MS);
        this.lastFrame = now;
        if (this.session) {
            if (this.actions?.stop) {
                const { ended } = this.session.advance(elapsed);
                if (ended) this.present(ended);
            }
            this.showBoard(now);
        }
        requestAnimationFrame((t) => this.frame(t));
    }

    // ---- messages ----

    private note(text: string): void {
        $('#note').textContent = text;
    }

    private message(caption: string, text: string): void {
        const dialog = $<HTMLDialogElement>('#message');
        $('#message-caption').textContent = caption;
        $('#message-text').textContent = text;
        $('#message-input').hidden = true;
        $('#message-cancel').hidden = true;
        if (!dialog.open) dialog.showModal();
    }

    private ask(caption: string, text: string, value?: string): Promise<string | null> {
        const dialog = $<HTMLDialogElement>('#message');
        const input = $<HTMLInputElement>('#message-input');
        $('#message-caption').textContent = caption;
        $('#message-text').textContent = text;
        input.hidden = value === undefined;
        input.value = value ?? '';
        $('#message-cancel').hidden = false;
        dialog.showModal();
        if (value !== undefined) input.select();
        return new Promise((resolve) => {
            dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok' ? input.value : null), { once: true });
        });
    }

    // ---- controls ----

    private wireControls(): void {
        $('#file-list').addEventListener('change', (e) => {
            const program = this.programs.find((p) => p.id === (e.target as HTMLSelectElement).value);
            if (program) void this.open(program);
        });
        $('#new-file').addEventListener('click', async () => {
            const name = await this.ask('New file', 'Name of the new program:', 'program.asm');
            if (name !== null) await this.addProgram(name, '            ORG     0\n            LJMP    START\n\n            ORG     0100H\nSTART:      \n            END\n');
        });
        $('#rename-file').addEventListener('click', async () => {
            const name = await this.ask('Rename', `New name of ${this.current.name}:`, this.current.name);
            if (name === null) return;
            this.programs = this.programs.filter((p) => p !== this.current);
            this.current.name = this.safeName(name);
            this.programs.push(this.current);
            await this.saveNow();
            this.listFiles();
        });
        $('#delete-file').addEventListener('click', async () => {
            if ((await this.ask('Delete', `Delete ${this.current.name}? It cannot be brought back.`)) === null) return;
            await this.store.remove(this.current.id);
            this.programs = this.programs.filter((p) => p !== this.current);
            if (this.programs.length === 0) {
                await this.addProgram('program.asm', '');
            } else {
                this.current = this.programs[0];
                await this.open(this.current);
            }
        });
        const input = $<HTMLInputElement>('#open-input');
        $('#open-file').addEventListener('click', () => input.click());
        input.addEventListener('change', async () => {
            const file = input.files?.[0];
            input.value = '';
            if (!file) return;
            const bytes = new Uint8Array(await file.arrayBuffer());
            let text: string;
            try {
                text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
            } catch {
                text = new TextDecoder('windows-1250').decode(bytes); // the Polish code page of Windows
            }
            await this.addProgram(file.name, text);
        });
        $('#save-asm').addEventListener('click', () => this.download(this.current.name, this.editor.text));
        $('#save-hex').addEventListener('click', () => {
            const a = this.assemble();
            this.showReport(a);
            if (a.status === 0) this.download(`${this.stem()}.hex`, a.hex);
            else this.message('Save .hex', 'The program has errors: there is no HEX file. The report lists them.');
        });
        $('#save-lst').addEventListener('click', () => {
            const a = this.assemble();
            this.showReport(a);
            this.download(`${this.stem()}.lst`, this.engine.listingText());
        });
        const examplesList = $<HTMLSelectElement>('#examples');
        for (const e of examples) {
            const option = document.createElement('option');
            option.value = e.name;
            option.textContent = e.name;
            examplesList.append(option);
        }
        examplesList.addEventListener('change', async () => {
            const example = examples.find((e) => e.name === examplesList.value);
            examplesList.value = '';
            if (example) await this.addProgram(example.name, example.text);
        });
        $('#share').addEventListener('click', async () => {
            const link = await shareLink({ name: this.current.name, text: this.editor.text }, this.exercise.current);
            // The browser may ask first, or refuse: the link is shown in any case.
            navigator.clipboard?.writeText(link).catch(() => undefined);
            this.message('Share', `A link that carries ${this.current.name}; it is copied where the browser allows:\n\n${link}`);
        });
        const boards = $<HTMLSelectElement>('#board-model');
        for (const b of this.tables.boards) boards.append(new Option(b.title, `${b.model}:${b.version}`));
        boards.addEventListener('change', async () => {
            this.board = boards.value;
            await this.store.setSetting('board', this.board);
            this.newSession();
        });
        $('#assemble').addEventListener('click', () => {
            const a = this.assemble();
            this.showReport(a);
            this.showTab('report');
            this.note(a.status === 0 ? 'Assembled: no errors.' : 'The report lists the faulty lines.');
        });
        for (const tab of TABS) {
            $(`#tab-${tab}`).addEventListener('click', () => this.showTab(tab));
        }
        const exerciseInput = $<HTMLInputElement>('#exercise-input');
        $('#open-exercise').addEventListener('click', () => exerciseInput.click());
        exerciseInput.addEventListener('change', async () => {
            const file = exerciseInput.files?.[0];
            exerciseInput.value = '';
            if (!file) return;
            const exercise = { name: file.name, text: await file.text() };
            this.exercise.open(exercise);
            await this.store.setSetting('exercise', exercise);
            this.showTab('check');
        });
        $('#run-check').addEventListener('click', () => {
            this.note(this.exercise.check(this.current.name, this.editor.text));
            this.showTab('check');
        });
        $('#stopwatch').addEventListener('click', () => this.withSession((s) => s.resetStopwatch()));
        // The buttons carry the console's commands; the desktop's keys come with their hints.
        const bindings = this.tables.keys.filter((k) => k.command !== '');
        for (const button of document.querySelectorAll<HTMLButtonElement>('#debug-toolbar button')) {
            const binding = bindings.find((k) => k.command === button.dataset.command);
            if (binding) button.title = `${button.title} (${binding.label})`;
            button.addEventListener('click', () => this.act(button.dataset.command as Action));
        }
        // The desktop's keys, where the browser lets the page have them.
        document.addEventListener('keydown', (e) => {
            const binding = bindings.find((k) => k.key === e.key && k.ctrl === e.ctrlKey && k.shift === e.shiftKey);
            if (!binding) return;
            const button = document.querySelector<HTMLButtonElement>(`#debug-toolbar button[data-command="${binding.command}"]`);
            if (!button || button.disabled) return;
            e.preventDefault();
            this.act(binding.command as Action);
        });
        document.addEventListener('visibilitychange', () => {
            if (document.visibilityState === 'hidden') void this.saveNow();
        });
        window.addEventListener('pagehide', () => void this.saveNow());
    }

    private showTab(which: Tab): void {
        for (const tab of TABS) {
            $(`#${tab}`).hidden = tab !== which;
            $(`#tab-${tab}`).setAttribute('aria-selected', String(tab === which));
        }
        if (which === 'xram') this.tools.readXram();
        if (which === 'listing') this.listing.draw();
    }

    // A failure no one caught, the engine's among them: said, and the file written.
    failed(reason: unknown): void {
        const text = reason instanceof Error ? reason.message : String(reason);
        this.message('Error', `Something failed: ${text}. Your file is kept; reload the page if it does not answer.`);
        this.saveSoon();
    }
}

async function main(): Promise<void> {
    const [engine, store] = await Promise.all([loadEngine(), openStore()]);
    const page = new Page(engine, store);
    window.addEventListener('error', (e) => page.failed(e.error ?? e.message));
    window.addEventListener('unhandledrejection', (e) => page.failed(e.reason));
    await page.start();
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('./sw.js').catch(() => undefined);
    }
    document.body.dataset.ready = 'true';
}

void main();
