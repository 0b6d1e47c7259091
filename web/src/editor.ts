// The program's editor (CodeMirror 6): line numbers, the assembler's own colouring, its
// diagnostics at their lines, hovers and completion from the engine's tables, and the line the
// debugger stands on. Nothing here knows the language: the engine is asked.
import { autocompletion, CompletionContext, CompletionResult } from '@codemirror/autocomplete';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { bracketMatching } from '@codemirror/language';
import { Diagnostic as LintDiagnostic, lintGutter, setDiagnostics } from '@codemirror/lint';
import { highlightSelectionMatches, searchKeymap } from '@codemirror/search';
import {
    Compartment, EditorSelection, EditorState, Extension, RangeSet, RangeSetBuilder, StateEffect, StateField,
    Transaction,
} from '@codemirror/state';
import {
    Decoration, DecorationSet, EditorView, gutter, GutterMarker, highlightActiveLine, highlightActiveLineGutter,
    hoverTooltip, keymap, lineNumbers, ViewPlugin, ViewUpdate,
} from '@codemirror/view';
import { indentAfter, instructionIndent, misplacedIndent } from './columns';
import type { Assembly, Engine, InstructionFacts, ProgramSymbol, Routine, Tables as EngineTables, Word } from './engine';
import { t } from './texts';

// The engine's tables, looked up by name.
class Tables {
    readonly words = new Map<string, Word>();
    readonly instructions = new Map<string, InstructionFacts>();
    readonly routines = new Map<string, Routine>();
    symbols = new Map<string, ProgramSymbol>();

    constructor(tables: EngineTables) {
        for (const w of tables.words) this.words.set(w.name, w);
        for (const i of tables.instructions) this.instructions.set(i.mnemonic, i);
        for (const r of tables.routines) this.routines.set(r.name, r);
    }
}

function hex(value: number, digits: number): string {
    const text = value.toString(16).toUpperCase().padStart(digits, '0');
    return (/^[A-F]/.test(text) ? '0' : '') + text + 'H';
}

// Colours: a mark for each token the engine finds on the visible lines.
function colouring(engine: Engine) {
    const marks = new Map<string, Decoration>();
    const mark = (kind: string) => {
        let m = marks.get(kind);
        if (!m) {
            m = Decoration.mark({ class: `tk-${kind}` });
            marks.set(kind, m);
        }
        return m;
    };
    const build = (view: EditorView): DecorationSet => {
        const builder = new RangeSetBuilder<Decoration>();
        for (const { from, to } of view.visibleRanges) {
            for (let pos = from; pos <= to;) {
                const line = view.state.doc.lineAt(pos);
                for (const [start, end, kind] of engine.tokens(line.text)) {
                    if (end > start) builder.add(line.from + start, line.from + end, mark(kind));
                }
                pos = line.to + 1;
            }
        }
        return builder.finish();
    };
    return ViewPlugin.fromClass(class {
        decorations: DecorationSet;
        constructor(view: EditorView) { this.decorations = build(view); }
        update(u: ViewUpdate) {
            if (u.docChanged || u.viewportChanged) this.decorations = build(u.view);
        }
    }, { decorations: (v) => v.decorations });
}

// The word under the pointer: a name of letters, digits and underlines.
function wordAt(state: EditorState, pos: number): { from: number; to: number; text: string } | null {
    const line = state.doc.lineAt(pos);
    let from = pos - line.from;
    let to = from;
    const isWord = (c: string) => /[A-Za-z0-9_]/.test(c);
    while (from > 0 && isWord(line.text[from - 1])) from--;
    while (to < line.text.length && isWord(line.text[to])) to++;
    if (from === to) return null;
    return { from: line.from + from, to: line.from + to, text: line.text.slice(from, to) };
}

function tooltipOf(tables: Tables, word: string): HTMLElement | null {
    const box = document.createElement('div');
    box.className = 'hover';
    const add = (tag: string, text: string, cls = '') => {
        const element = document.createElement(tag);
        element.textContent = text; // always text: a program is someone's text, never HTML
        if (cls) element.className = cls;
        box.append(element);
        return element;
    };
    const facts = tables.instructions.get(word);
    const routine = tables.routines.get(word);
    const builtIn = tables.words.get(word);
    const symbol = tables.symbols.get(word);
    if (facts) {
        add('div', `${facts.mnemonic}: ${facts.summary}`, 'hover-title');
        const table = document.createElement('table');
        const head = table.insertRow();
        for (const h of ['form', 'opcode', 'bytes', 'cycles', 'flags']) {
            const cell = document.createElement('th');
            cell.textContent = h;
            head.append(cell);
        }
        for (const f of facts.forms) {
            const row = table.insertRow();
            for (const value of [f.text, hex(f.opcode, 2), String(f.bytes), String(f.cycles), f.flags || '-']) {
                row.insertCell().textContent = value;
            }
        }
        box.append(table);
    } else if (routine) {
        add('div', t('%1: the monitor\'s routine at %2', routine.name, hex(routine.entry, 4)), 'hover-title');
        add('div', `in: ${routine.in}`);
        add('div', `out: ${routine.out}`);
    } else if (builtIn) {
        add('div', `${builtIn.name} is ${builtIn.description}`, 'hover-title');
    } else if (symbol) {
        add('div', `${symbol.name}: ${symbol.kind}, ${hex(symbol.value, symbol.value > 0xFF ? 4 : 2)} (${symbol.value})`,
            'hover-title');
    } else {
        return null;
    }
    return box;
}

function completion(tables: Tables) {
    return (context: CompletionContext): CompletionResult | null => {
        const word = context.matchBefore(/[A-Za-z_][A-Za-z0-9_]*/);
        if (!word || (word.from === word.to && !context.explicit)) return null;
        const options = [];
        for (const w of tables.words.values()) {
            options.push({ label: w.name, type: w.kind === 'mnemonic' ? 'keyword' : w.kind === 'routine' ? 'function' : 'constant',
                detail: w.kind });
        }
        for (const s of tables.symbols.values()) {
            options.push({ label: s.name, type: 'variable', detail: s.kind });
        }
        return { from: word.from, options, validFor: /^[A-Za-z0-9_]*$/ };
    };
}

// The lines the debugger marks: the one about to run, and in a routine the one that called it.
export interface DebugLines { current: number; caller: number }
const setDebugLines = StateEffect.define<DebugLines>();
const debugLines = StateField.define<DecorationSet>({
    create: () => Decoration.none,
    update(marks, tr) {
        marks = marks.map(tr.changes);
        for (const effect of tr.effects) {
            if (!effect.is(setDebugLines)) continue;
            const builder = new RangeSetBuilder<Decoration>();
            const lines = [[effect.value.caller, 'cm-callerLine'], [effect.value.current, 'cm-currentLine']] as const;
            const sorted = lines.filter(([n]) => n > 0 && n <= tr.state.doc.lines).sort((a, b) => a[0] - b[0]);
            for (const [n, cls] of sorted) {
                const line = tr.state.doc.line(n);
                builder.add(line.from, line.from, Decoration.line({ class: cls }));
            }
            marks = builder.finish();
        }
        return marks;
    },
    provide: (f) => EditorView.decorations.from(f),
});

// The breakpoints in the gutter: a red dot, a ring for a disabled one. They move with the text
// as it is edited; the debugger places them again when the program is loaded.
export interface BreakpointLine { line: number; enabled: boolean }
class BreakpointMarker extends GutterMarker {
    constructor(readonly enabled: boolean) { super(); }
    eq(other: BreakpointMarker): boolean { return other.enabled === this.enabled; }
    toDOM(): Node {
        const dot = document.createElement('span');
        dot.className = this.enabled ? 'cm-breakpoint' : 'cm-breakpoint off';
        dot.title = this.enabled ? t('Breakpoint') : t('Breakpoint (disabled)');
        return dot;
    }
}
// Holds the gutter's width while no line has a breakpoint.
class BreakpointSpacer extends GutterMarker {
    toDOM(): Node {
        const room = document.createElement('span');
        room.className = 'cm-breakpoint-room';
        return room;
    }
}
const setBreakpoints = StateEffect.define<BreakpointLine[]>();
const breakpoints = StateField.define<RangeSet<BreakpointMarker>>({
    create: () => RangeSet.empty,
    update(marks, tr) {
        marks = marks.map(tr.changes);
        for (const effect of tr.effects) {
            if (!effect.is(setBreakpoints)) continue;
            const builder = new RangeSetBuilder<BreakpointMarker>();
            const lines = effect.value.filter((b) => b.line > 0 && b.line <= tr.state.doc.lines)
                .sort((a, b) => a.line - b.line);
            for (const b of lines) {
                const at = tr.state.doc.line(b.line).from;
                builder.add(at, at, new BreakpointMarker(b.enabled));
            }
            marks = builder.finish();
        }
        return marks;
    },
});

// Enter: the new line at the instruction column (or column 1 after an empty line or a comment),
// the line left put in order first: a label in column 1, no blanks on a line of nothing else.
function newLine(view: EditorView): boolean {
    const state = view.state;
    const habit = instructionIndent(state.doc.iterLines());
    view.dispatch(state.changeByRange((range) => {
        const line = state.doc.lineAt(range.from);
        const before = line.text.slice(0, range.from - line.from);
        const after = state.doc.sliceString(range.to, line.to);
        let removed = 0; // blanks taken from before the cursor
        const misplaced = misplacedIndent(line.text);
        if (misplaced > 0 && before.length >= misplaced) {
            removed = misplaced;
        } else if (before.trim() === '' && after.trim() === '') {
            removed = before.length;
        }
        const indent = indentAfter(before.slice(misplaced > 0 ? removed : 0) || (removed ? before : ''), habit);
        const moved = after.length - after.trimStart().length; // the text after goes to the column
        return {
            changes: [{ from: line.from, to: line.from + removed },
                { from: range.from, to: range.to + moved, insert: `\n${indent}` }],
            range: EditorSelection.cursor(range.from - removed + 1 + indent.length),
        };
    }), { scrollIntoView: true, userEvent: 'input' });
    return true;
}

// A label or a defined name typed after blanks goes to column 1 as its colon or directive is
// typed.
const labelsToColumnOne = EditorView.inputHandler.of((view, from, _to, text, insert) => {
    if (!/^[: \t]$/.test(text)) return false;
    const line = view.state.doc.lineAt(from);
    const typed = line.text.slice(0, from - line.from) + text;
    const misplaced = misplacedIndent(typed);
    if (misplaced === 0) return false;
    const transaction = insert();
    view.dispatch(transaction, { changes: { from: line.from, to: line.from + misplaced }, userEvent: 'input' });
    return true;
});

export class ProgramEditor {
    readonly view: EditorView;
    private readonly tables: Tables;

    private readonly extensions: Extension[];
    private readonly readOnly = new Compartment();

    constructor(parent: HTMLElement, engine: Engine, tables: EngineTables, text: string,
                onChange: (text: string) => void, onToggleBreakpoint: (line: number) => void,
                onAssemble: () => void) {
        this.tables = new Tables(tables);
        // The desktop's key for a breakpoint on the line, as its table has it.
        const breakpointKey = tables.keys.find((k) => k.action === 'BreakpointAct')!.key;
        this.extensions = [
            breakpoints,
            gutter({
                class: 'cm-breakpoint-gutter',
                renderEmptyElements: true,
                markers: (v) => v.state.field(breakpoints),
                initialSpacer: () => new BreakpointSpacer(),
                domEventHandlers: {
                    mousedown: (view, line) => {
                        onToggleBreakpoint(view.state.doc.lineAt(line.from).number);
                        return true;
                    },
                },
            }),
            lineNumbers(), highlightActiveLineGutter(), highlightActiveLine(), history(),
                    bracketMatching(), highlightSelectionMatches(), lintGutter(),
                    colouring(engine), debugLines,
                    hoverTooltip((view, pos) => {
                        const word = wordAt(view.state, pos);
                        const dom = word ? tooltipOf(this.tables, word.text) : null;
                        return word && dom ? { pos: word.from, end: word.to, above: true, create: () => ({ dom }) } : null;
                    }),
                    autocompletion({ override: [completion(this.tables)] }),
                    labelsToColumnOne,
                    keymap.of([{ key: breakpointKey, run: () => { onToggleBreakpoint(this.cursorLine()); return true; } },
                        { key: 'Enter', run: newLine },
                        { key: 'Mod-Enter', run: () => { onAssemble(); return true; } },
                        ...defaultKeymap, ...historyKeymap, ...searchKeymap, indentWithTab]),
                    EditorView.updateListener.of((u) => {
                        const remote = u.transactions.some((t) => t.annotation(Transaction.remote));
                        if (u.docChanged && !remote) onChange(u.state.doc.toString());
                    }),
                    EditorView.contentAttributes.of({ 'aria-label': t('Program text') }),
                    this.readOnly.of(EditorState.readOnly.of(false)),
        ];
        this.view = new EditorView({ parent, state: EditorState.create({ doc: text, extensions: this.extensions }) });
    }

    get text(): string {
        return this.view.state.doc.toString();
    }

    // Another program: its text, the cursor at its top, no history of the one before.
    show(text: string): void {
        this.view.setState(EditorState.create({ doc: text, extensions: this.extensions }));
    }

    // The same program as another tab changed it: the text replaced, the cursor kept where it
    // can be.
    follow(text: string): void {
        if (text === this.text) return;
        const head = Math.min(this.view.state.selection.main.head, text.length);
        this.view.dispatch({ changes: { from: 0, to: this.view.state.doc.length, insert: text },
            selection: { anchor: head }, annotations: Transaction.remote.of(true) });
    }

    setReadOnly(readOnly: boolean): void {
        this.view.dispatch({ effects: this.readOnly.reconfigure(EditorState.readOnly.of(readOnly)) });
    }

    // The assembler's findings at their lines, with the likely cause where it is plain.
    showAssembly(assembly: Assembly): void {
        this.tables.symbols = new Map(assembly.symbols.map((s) => [s.name, s]));
        const doc = this.view.state.doc;
        const diagnostics: LintDiagnostic[] = assembly.diagnostics
            .filter((d) => d.line >= 1 && d.line <= doc.lines)
            .map((d) => {
                const line = doc.line(d.line);
                return {
                    from: line.from, to: line.to, severity: d.kind,
                    message: `${d.message} [${d.number}]${d.note ? ` — ${d.note}` : ''}`,
                };
            });
        this.view.dispatch(setDiagnostics(this.view.state, diagnostics));
    }

    markDebugLines(lines: DebugLines): void {
        this.view.dispatch({ effects: setDebugLines.of(lines) });
        if (lines.current > 0 && lines.current <= this.view.state.doc.lines) {
            const at = this.view.state.doc.line(lines.current).from;
            this.view.dispatch({ effects: EditorView.scrollIntoView(at, { y: 'nearest' }) });
        }
    }

    // The breakpoints' lines as the text stands now.
    breakpointLines(): BreakpointLine[] {
        const lines: BreakpointLine[] = [];
        const doc = this.view.state.doc;
        this.view.state.field(breakpoints).between(0, doc.length, (from, _to, marker) => {
            lines.push({ line: doc.lineAt(from).number, enabled: marker.enabled });
        });
        return lines;
    }

    showBreakpoints(lines: BreakpointLine[]): void {
        this.view.dispatch({ effects: setBreakpoints.of(lines) });
    }

    cursorLine(): number {
        return this.view.state.doc.lineAt(this.view.state.selection.main.head).number;
    }

    goToLine(n: number): void {
        const line = this.view.state.doc.line(Math.max(1, Math.min(n, this.view.state.doc.lines)));
        this.view.dispatch({ selection: { anchor: line.from }, scrollIntoView: true });
        this.view.focus();
    }
}
