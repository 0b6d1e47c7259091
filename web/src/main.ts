// The page: the editor, the assembler's report, the debugger's panels and the simulated board.
// A thin skin: what a command does, what the panels show and what the board does is the
// engine's; here the page keeps the student's files, wires the controls and draws.
import './style.css';
import { BoardPanel } from './board';
import { DebugTools } from './debug_tools';
import { Dialogs } from './dialogs';
import { builtInExercises, ExerciseCheck } from './exercise_check';
import { ProgramEditor } from './editor';
import { BoardChoice } from './board_choice';
import type { Action, Actions, Answer, Assembly, EditorProgram, Engine, PageSession, Tables, Views } from './engine';
import { BreakpointChange, loadEngine } from './engine';
import { examples } from './examples';
import { shareLink, sharedProgram } from './share';
import type { NamedText } from './share';
import { ListingView } from './listing_view';
import { openStore } from './store';
import type { Program, Store } from './store';
import { watchForUpdates } from './updates';
import { DebuggerViews } from './views';
import { Workspace } from './workspace';
import { chosenLanguage, keepLanguage, language, LANGUAGES, setLanguage, t, translatePage } from './texts';
import type { Language } from './texts';

const $ = <T extends HTMLElement = HTMLElement>(selector: string) => document.querySelector<T>(selector)!;

// The diagnostics follow the typing after this pause.
const ASSEMBLE_PAUSE_MS = 300;
// The tabs under the editor.
const TABS = ['report', 'listing', 'breakpoints', 'xram', 'check'] as const;
type Tab = typeof TABS[number];
// Board time one animation frame may run at most (a tab that slept does not catch up).
const LONGEST_FRAME_MS = 100;
// A running program's values are drawn this often.
const LIVE_MS = 100;
const NEW_PROGRAM = '            ORG     0\n            LJMP    START\n\n            ORG     0100H\nSTART:      \n            END\n';

class Page {
    private session: PageSession | null = null;
    private advancing = false; // an advance of the board asked and not yet answered
    // From the engine's last answer: whether the board has the editor's program as it stands,
    // and what may be done now.
    private holds = false;
    private actions: Actions | null = null;
    private assembleTimer = 0;
    private lastFrame = 0;
    private lastLive = 0;
    private pendingTime = 0; // milliseconds of frames not yet given to the board
    private editor!: ProgramEditor;
    private readonly files: Workspace;
    private readonly dialogs = new Dialogs();
    private readonly listing: ListingView;
    private readonly tables: Tables;
    private readonly views: DebuggerViews;
    private readonly boardPanel: BoardPanel;
    private readonly tools: DebugTools;
    private readonly exercise: ExerciseCheck;
    private readonly boards: BoardChoice;

    constructor(private readonly engine: Engine, private readonly store: Store) {
        const tables = engine.tables();
        this.tables = tables;
        this.files = new Workspace(store, {
            changedElsewhere: (program) => {
                this.editor.follow(program.text);
                this.editor.showBreakpoints(program.breakpoints ?? []);
                this.textChanged();
            },
            listChanged: () => this.listFiles(),
            removedElsewhere: (name) => {
                this.note(t('%1 was deleted in another tab.', name));
                void this.open(this.files.byName()[0] ?? null);
            },
            editable: (editable) => {
                this.editor.setReadOnly(!editable);
                $('#elsewhere').hidden = editable;
            },
            saving: (works) => { $('#unsaved').hidden = works; },
        });
        this.views = new DebuggerViews($('#debugger'), tables, {
            setValue: (name, value) => this.withSession((s) => s.setValue(name, value)),
            toggleBreakpoint: (address) => this.withSession((s) => s.breakpoint(address, BreakpointChange.Toggle)),
        });
        this.tools = new DebugTools($('#breakpoints'), $('#xram'), {
            change: (address, change) => this.withSession((s) => s.breakpoint(address, change)),
            deleteAll: () => {
                this.editor.showBreakpoints([]);
                this.breakpointsChanged();
                this.withSession((s) => s.breakpoint(0, BreakpointChange.DeleteAll));
            },
            read: (address, count, ioPage) => this.session?.externalData(address, count, ioPage) ?? null,
        });
        this.exercise = new ExerciseCheck(engine, $('#check'), $('#exercise-name'));
        this.listing = new ListingView($('#listing'), (from, count) => engine.listingLines(from, count));
        this.boards = new BoardChoice(engine, store, tables, {
            use: (session) => this.useSession(session),
            present: (answer) => this.present(answer),
            note: (text) => this.note(text),
            editorProgram: () => this.editorProgram(),
        });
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
    // opened as plain text, with a note. The editor appears with the file in it, so that a key
    // typed as it appears stays.
    async start(): Promise<void> {
        await this.files.load();
        if (this.files.programs.length === 0) {
            const first = examples.find((e) => e.name === 'hello_lcd.asm') ?? examples[0];
            await this.files.add(this.files.fitName(first.name), first.text);
        }
        const shared = await sharedProgram(location.hash);
        history.replaceState(null, '', location.pathname + location.search);
        this.exercise.open((shared !== 'damaged' ? shared?.exercise : null) ??
            (await this.store.setting<NamedText>('exercise')) ?? null);
        let first: Program;
        if (shared && shared !== 'damaged') {
            if (shared.exercise) await this.store.setSetting('exercise', shared.exercise);
            first = await this.files.add(this.files.fitName(shared.program.name), shared.program.text);
        } else {
            const id = await this.store.setting<string>('current');
            first = this.files.programs.find((p) => p.id === id) ?? this.files.byName()[0];
        }
        this.editor = new ProgramEditor($('#editor'), this.engine, this.tables, first.text, () => this.typed(),
            (line) => void this.toggleBreakpointAtLine(line), () => this.assembleNow());
        this.editor.view.focus();
        const keysHint = $('#editor-keys');
        this.editor.view.dom.addEventListener('focusin', () => { keysHint.hidden = false; });
        this.editor.view.dom.addEventListener('focusout', () => { keysHint.hidden = true; });
        keysHint.hidden = !this.editor.view.hasFocus;
        await this.open(first, true);
        await this.boards.start();
        this.note(t('Assemble (Ctrl+Enter), then Step (Ctrl+F7) or Run (F9)'));
        if (shared && shared !== 'damaged') this.note(t('%1: a program from a shared link, kept as a new file.', first.name));
        if (shared === 'damaged') this.note(t('This link is damaged: it carries no program that can be read.'));
        if (!this.store.keeps) {
            this.dialogs.message(t('Files'), t('This browser lets the page keep nothing (a private window?): your files '
                + 'last until the page is closed. Save .asm downloads the file you are working on.'));
        }
        requestAnimationFrame((t) => this.frame(t));
    }

    // ---- files ----

    // fresh: the editor already shows it.
    private async open(program: Program | null, fresh = false): Promise<void> {
        if (!program) {
            program = await this.files.add('program.asm', '');
        }
        await this.files.open(program);
        if (!fresh) this.editor.show(program.text);
        this.editor.setReadOnly(!this.files.editable);
        this.editor.showBreakpoints(program.breakpoints ?? []);
        this.listFiles();
        this.session?.edited();
        void this.act('show');
        // Diagnosed once the page is drawn: a file the engine fails on stays open as text.
        setTimeout(() => this.diagnose(), 0);
    }

    private async addProgram(name: string, text: string): Promise<void> {
        await this.open(await this.files.add(name, text));
    }

    private listFiles(): void {
        const list = $<HTMLSelectElement>('#file-list');
        list.replaceChildren(...this.files.byName().map((p) => {
            const option = new Option(p.name, p.id);
            option.title = p.name;
            return option;
        }));
        if (this.files.current) {
            list.value = this.files.current.id;
            list.title = this.files.current.name; // the whole name, where the list cuts it
        }
    }

    // The student typed: written at once, the board no longer has the program as it stands,
    // the diagnostics after a pause.
    private typed(): void {
        this.files.changed(this.editor.text, this.editor.breakpointLines());
        this.textChanged();
    }

    private textChanged(): void {
        if (this.session && this.holds) {
            this.session.edited();
            void this.act('show'); // the buttons as they are for a program not loaded as it stands
        }
        clearTimeout(this.assembleTimer);
        this.assembleTimer = window.setTimeout(() => this.diagnose(), ASSEMBLE_PAUSE_MS);
    }

    // The breakpoints are kept with the file, by its lines.
    private breakpointsChanged(): void {
        this.files.changed(this.editor.text, this.editor.breakpointLines());
    }

    private download(name: string, text: string): void {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }

    private stem(): string {
        return this.files.current.name.replace(/\.asm$/i, '');
    }

    // ---- the assembler ----

    private assemble(): Assembly {
        const assembly = this.engine.assemble(this.files.current.name, this.editor.text);
        this.editor.showAssembly(assembly);
        return assembly;
    }

    private assembleNow(): void {
        const a = this.assemble();
        this.showReport(a);
        this.showTab('report');
        this.note(a.status === 0 ? t('Assembled: no errors. Step (Ctrl+F7) or Run (F9) loads it.')
            : t('The report lists the faulty lines.'));
    }

    private diagnose(): void {
        performance.mark('diagnose');
        try {
            this.showReport(this.assemble());
        } catch (failure) {
            this.editor.showAssembly({ status: 2, hex: '', listingLines: 0, report: '', diagnostics: [],
                moreDiagnostics: 0, symbols: [] });
            const name = this.files.current.name;
            $('#report').textContent = t('%1 could not be assembled (%2); it is open as plain text.', name, String(failure));
            this.note(t('%1 is open as plain text: the assembler failed on it.', name));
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
                    row.title = diagnostic.note ? t('Line %1: %2', diagnostic.line, diagnostic.note) : t('Line %1', diagnostic.line);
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

    // The session of the board chosen (BoardChoice), from now on.
    private useSession(session: PageSession | null): void {
        this.session?.delete();
        this.session = session;
        this.holds = false;
        if (this.editor) void this.act('show');
    }

    // The program in the editor, as the debugger's actions take it.
    private editorProgram(): EditorProgram {
        return {
            name: this.files.current.name, text: this.editor.text,
            breakpoints: this.editor.breakpointLines(), cursorLine: this.editor.cursorLine(),
        };
    }

    // One of the debugger's actions on the program in the editor: the engine loads it first
    // when the board does not have it as it stands. What a note said before goes with it.
    private async act(action: Action): Promise<void> {
        const session = this.session;
        if (!session) return;
        const start = performance.now();
        if (action !== 'show') this.note('');
        const answer = await session.act(action, this.editorProgram());
        if (session !== this.session) return; // the board was changed meanwhile
        if (answer.assembly) {
            this.editor.showAssembly(answer.assembly);
            this.showReport(answer.assembly);
        }
        this.present(answer, action !== 'show');
        performance.measure(`command ${action}`, { start }); // read by the benchmarks
    }

    private withSession(call: (session: PageSession) => Promise<Answer>): void {
        const session = this.session;
        if (session) void call(session).then((answer) => { if (session === this.session) this.present(answer); });
    }

    // A breakpoint toggled in the editor's gutter: the engine's, when the board has the program
    // as it stands; otherwise the editor keeps it until the next load places it.
    private async toggleBreakpointAtLine(line: number): Promise<void> {
        const session = this.session;
        if (!session) return;
        const answer = await session.breakpointAtLine(line, BreakpointChange.Toggle);
        if (session !== this.session) return;
        if (answer.holds) {
            this.present(answer);
            return;
        }
        const lines = this.editor.breakpointLines();
        const at = lines.findIndex((b) => b.line === line);
        this.editor.showBreakpoints(at >= 0 ? lines.filter((_, i) => i !== at) : [...lines, { line, enabled: true }]);
        this.breakpointsChanged();
    }

    // Draws what the engine answered: what it said, the views, the breakpoints, the buttons.
    // announce: after a command, one sentence of what changed for a screen reader.
    private present(answer: Answer, announce = false): void {
        const { outcome } = answer;
        this.holds = answer.holds;
        this.actions = outcome.actions;
        const views = outcome.views;
        this.views.show(views, outcome.actions.setValue);
        if (announce && views.enabled) $('#announce').textContent = this.views.changes(views);
        if (this.holds) {
            const before = JSON.stringify(this.editor.breakpointLines());
            this.editor.showBreakpoints(views.breakpoints.filter((b) => b.line > 0)
                .map((b) => ({ line: b.line, enabled: b.enabled })));
            if (JSON.stringify(this.editor.breakpointLines()) !== before) this.breakpointsChanged();
        }
        this.tools.showBreakpoints(this.holds ? views.breakpoints : [], outcome.actions.breakpoints);
        $('#stopwatch').textContent = views.stopwatch || '';
        if (!$('#xram').hidden && outcome.actions.readExternal) void this.tools.readXram();
        this.editor.markDebugLines({ current: views.source.line, caller: views.source.callerLine });
        $('#where').textContent = views.source.where;
        $('#status').textContent = views.status;
        for (const button of document.querySelectorAll<HTMLButtonElement>('#debug-toolbar button')) {
            const command = button.dataset.command!;
            button.disabled = command === 'stop' ? !outcome.actions.stop
                : command === 'reset' ? !outcome.actions.reset
                    : command === 'back' || command === 'runback' ? !outcome.actions.back
                        : !outcome.actions.step;
        }
        this.showTimeline(views);
        for (const said of outcome.said) {
            if (said.kind === 'message' && said.offer === 'resetBoard') {
                void this.dialogs.offering(said.caption.trim(), said.text, t('Reset the board and load again'))
                    .then((taken) => { if (taken) void this.act('resetBoard'); });
            } else if (said.kind === 'message') {
                this.dialogs.message(said.caption.trim(), said.text);
            } else if (said.kind === 'note') {
                this.note(said.text);
            }
        }
        if (outcome.refusal) this.note(outcome.refusal);
        if (outcome.answer) this.note(outcome.answer);
    }

    // The board's recorded past under it: a point for every place the program was held. A real
    // board has none, and says why its buttons to go back stay disabled.
    private showTimeline(views: Views): void {
        const slider = $<HTMLInputElement>('#timeline-slider');
        const timeline = views.timeline;
        $('#timeline').hidden = !timeline;
        for (const command of ['back', 'runback']) {
            const button = $<HTMLButtonElement>(`#debug-toolbar button[data-command="${command}"]`);
            button.dataset.why ??= button.title;
            const why = this.tables.cannotGoBack;
            button.title = timeline ? button.dataset.why : why.charAt(0).toUpperCase() + why.slice(1);
        }
        if (!timeline) return;
        slider.max = String(Math.max(0, timeline.points.length - 1));
        slider.value = String(Math.max(0, timeline.current));
        slider.disabled = views.state !== 'Stepping' || timeline.points.length < 2;
        $('#timeline-text').textContent = timeline.text;
    }

    // Every animation frame: the board runs by the time that passed while it runs on its own,
    // a running program's values are drawn ten times a second, and the board panel is drawn
    // (the cursor blinks even while the program is held).
    private frame(now: number): void {
        const elapsed = Math.min(now - (this.lastFrame || now), LONGEST_FRAME_MS);
        this.lastFrame = now;
        const session = this.session;
        if (session && !this.advancing) {
            // A real board's answer may take a frame or more: one advance at a time, and the
            // time of the frames between goes with the next.
            this.advancing = true;
            this.pendingTime += elapsed;
            const time = this.pendingTime;
            this.pendingTime = 0;
            void this.advance(session, time, now).finally(() => { this.advancing = false; });
        } else {
            this.pendingTime += elapsed;
        }
        const board = session?.board(now, this.boardPanel.timeBase);
        if (board) this.boardPanel.show(board);
        requestAnimationFrame((t) => this.frame(t));
    }

    private async advance(session: PageSession, elapsed: number, now: number): Promise<void> {
        const { ended } = await session.advance(elapsed);
        if (session !== this.session) return;
        if (ended) {
            this.present(ended, true);
        } else if (this.actions?.stop && now - this.lastLive >= LIVE_MS) {
            this.lastLive = now;
            const live = await session.live();
            if (session === this.session) this.present(live);
        }
    }

    // ---- messages ----

    private note(text: string): void {
        $('#note').textContent = text;
    }

    // ---- controls ----

    private wireControls(): void {
        $('#file-list').addEventListener('change', (e) => {
            const program = this.files.programs.find((p) => p.id === (e.target as HTMLSelectElement).value);
            if (program) void this.open(program);
        });
        $('#new-file').addEventListener('click', async () => {
            const name = await this.dialogs.ask(t('New file'), t('Name of the new program:'), this.files.fitName('program.asm'),
                (typed) => this.files.refusal(typed));
            if (name !== null) await this.addProgram(Workspace.withExtension(name), NEW_PROGRAM);
        });
        $('#rename-file').addEventListener('click', async () => {
            const current = this.files.current;
            const name = await this.dialogs.ask(t('Rename'), t('New name of %1:', current.name), current.name,
                (typed) => this.files.refusal(typed, current));
            if (name === null) return;
            await this.files.rename(current, Workspace.withExtension(name));
            this.listFiles();
        });
        $('#delete-file').addEventListener('click', async () => {
            const current = this.files.current;
            if ((await this.dialogs.ask(t('Delete'), t('Delete %1? It cannot be brought back.', current.name))) === null) return;
            await this.files.remove(current);
            await this.open(this.files.byName()[0] ?? null);
        });
        $('#edit-here').addEventListener('click', () => this.files.takeOver());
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
            await this.addProgram(this.files.fitName(file.name), text);
        });
        const saveAsm = () => this.download(this.files.current.name, this.editor.text);
        $('#save-asm').addEventListener('click', saveAsm);
        $('#save-hex').addEventListener('click', () => {
            const a = this.assemble();
            this.showReport(a);
            if (a.status === 0) this.download(`${this.stem()}.hex`, a.hex);
            else this.dialogs.message(t('Save .hex'), t('The program has errors: there is no HEX file. The report lists them.'));
        });
        $('#save-lst').addEventListener('click', () => {
            const a = this.assemble();
            this.showReport(a);
            this.download(`${this.stem()}.lst`, this.engine.listingText());
        });
        const examplesList = $<HTMLSelectElement>('#examples');
        for (const e of examples) examplesList.append(new Option(e.name, e.name));
        examplesList.addEventListener('change', async () => {
            const example = examples.find((e) => e.name === examplesList.value);
            examplesList.value = '';
            if (example) await this.addProgram(this.files.fitName(example.name), example.text);
        });
        $('#share').addEventListener('click', async () => {
            const current = this.files.current;
            const link = await shareLink({ name: current.name, text: this.editor.text }, this.exercise.current);
            // The browser may ask first, or refuse: the link is shown in any case.
            navigator.clipboard?.writeText(link).catch(() => undefined);
            this.dialogs.message(t('Share'), t('A link that carries %1; it is copied where the browser allows:\n\n%2', current.name, link));
        });
        $('#assemble').addEventListener('click', () => this.assembleNow());
        for (const tab of TABS) {
            $(`#tab-${tab}`).addEventListener('click', () => this.showTab(tab));
        }
        this.wireExercises();
        $('#run-check').addEventListener('click', () => {
            this.note(this.exercise.check(this.files.current.name, this.editor.text));
            this.showTab('check');
        });
        $('#stopwatch').addEventListener('click', () => this.withSession((s) => s.resetStopwatch()));
        const timeline = $<HTMLInputElement>('#timeline-slider');
        timeline.addEventListener('change', () => this.withSession((s) => s.goToPoint(Number(timeline.value))));
        this.wireKeys();
        this.wireLanguage();
        document.addEventListener('visibilitychange', () => {
            if (document.visibilityState === 'hidden') void this.files.flush();
        });
    }

    // The chooser of the page's language: the page starts again in the language chosen, the
    // files kept as they are.
    private wireLanguage(): void {
        const chooser = $<HTMLSelectElement>('#language');
        for (const l of LANGUAGES) chooser.append(new Option(l.name, l.code, false, l.code === language()));
        chooser.addEventListener('change', async () => {
            keepLanguage(chooser.value as Language);
            await this.files.flush();
            location.reload();
        });
    }

    private wireExercises(): void {
        const list = $<HTMLSelectElement>('#exercises');
        for (const e of builtInExercises) list.append(new Option(this.exercise.titleOf(e), e.name));
        list.append(new Option(t('From a file…'), ':file'));
        const open = async (exercise: NamedText) => {
            this.exercise.open(exercise);
            await this.store.setSetting('exercise', exercise);
            this.showTab('check');
        };
        const fileInput = $<HTMLInputElement>('#exercise-input');
        list.addEventListener('change', () => {
            const chosen = list.value;
            list.value = '';
            if (chosen === ':file') {
                fileInput.click();
                return;
            }
            const exercise = builtInExercises.find((e) => e.name === chosen);
            if (exercise) void open(exercise);
        });
        fileInput.addEventListener('change', async () => {
            const file = fileInput.files?.[0];
            fileInput.value = '';
            if (file) await open({ name: file.name, text: await file.text() });
        });
    }

    // The desktop's keys, where the browser lets the page have them; Ctrl+Enter assembles,
    // Ctrl+S says the file is kept and Ctrl+Shift+S downloads it.
    private wireKeys(): void {
        const bindings = this.tables.keys.filter((k) => k.command !== '');
        for (const button of document.querySelectorAll<HTMLButtonElement>('#debug-toolbar button')) {
            const binding = bindings.find((k) => k.command === button.dataset.command);
            if (binding) button.title = `${button.title} (${binding.label})`;
            button.addEventListener('click', () => void this.act(button.dataset.command as Action));
        }
        document.addEventListener('keydown', (e) => {
            if (this.dialogs.isOpen || e.defaultPrevented) return; // the editor's own, or a dialog's
            if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 's') {
                e.preventDefault();
                if (e.shiftKey) {
                    this.download(this.files.current.name, this.editor.text);
                } else {
                    this.note(t('%1 is kept as you type: nothing to save. Ctrl+Shift+S downloads it.',
                        this.files.current.name));
                }
                return;
            }
            if (e.ctrlKey && e.key === 'Enter') {
                e.preventDefault();
                this.assembleNow();
                return;
            }
            const binding = bindings.find((k) => k.key === e.key && k.ctrl === e.ctrlKey && k.shift === e.shiftKey);
            if (!binding) return;
            const button = document.querySelector<HTMLButtonElement>(`#debug-toolbar button[data-command="${binding.command}"]`);
            if (!button || button.disabled) return;
            e.preventDefault();
            void this.act(binding.command as Action);
        });
    }

    private showTab(which: Tab): void {
        for (const tab of TABS) {
            $(`#${tab}`).hidden = tab !== which;
            $(`#tab-${tab}`).setAttribute('aria-selected', String(tab === which));
        }
        if (which === 'xram') void this.tools.readXram();
        if (which === 'listing') this.listing.draw();
    }

    // A failure no one caught, the engine's among them: said, and the file written.
    failed(reason: unknown): void {
        const text = reason instanceof Error ? reason.message : String(reason);
        this.dialogs.message(t('Error'), t('Something failed: %1. Your file is kept; reload the page if it does not answer.', text));
        this.files.saveSoon();
    }
}

// The marks of the first load (read by bench.mjs): the script running, the engine compiled and
// its tables up, the page ready to take keys.
async function main(): Promise<void> {
    performance.mark('script');
    setLanguage(chosenLanguage(navigator.languages));
    translatePage(document.body);
    document.title = t(document.title);
    const [engine, store] = await Promise.all([loadEngine(), openStore()]);
    engine.setLanguage(language());
    performance.mark('engine');
    const page = new Page(engine, store);
    window.addEventListener('error', (e) => page.failed(e.error ?? e.message));
    window.addEventListener('unhandledrejection', (e) => page.failed(e.reason));
    await page.start();
    watchForUpdates($('#update'), $<HTMLButtonElement>('#update-reload'));
    performance.mark('ready');
    document.body.dataset.ready = 'true';
}

void main();
