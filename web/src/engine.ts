// The engine: the assembler, the simulated board and the debugger in WebAssembly. Everything
// the page shows comes from here; the page draws it and decides nothing of its own.
import createTarnikEngine from '../../build-wasm/bin/tarnik-engine.mjs';
import wasmUrl from '../../build-wasm/bin/tarnik-engine.wasm?url';
import type { Language } from './texts';

export interface Diagnostic {
    line: number;
    kind: 'error' | 'warning';
    code: number;
    number: number;
    message: string;
    note: string;
}

export interface ProgramSymbol {
    name: string;
    value: number;
    kind: 'label' | 'constant' | 'variable' | 'bit' | 'register';
}

export interface Assembly {
    status: number; // 0 clean, 1 errors, 2 not started
    hex: string;
    listingLines: number; // the listing stays in the engine: listingLines() gives a window of it
    report: string;
    diagnostics: Diagnostic[]; // the first of them; the listing has every one
    moreDiagnostics: number;
    symbols: ProgramSymbol[];
}

export interface ListView {
    items: string[];
    current: number;
    changed: boolean[];
}

export interface Views {
    state: string;
    status: string;
    enabled: boolean; // false: greyed, the values are not the program's now
    live: boolean;    // the values of a program that runs, as it stands now
    program: ListView;
    programRows: { address: number; breakpoint: 0 | 1 | 2 }[]; // 1 a breakpoint, 2 disabled
    ram: { shown: boolean; bytes: number[]; changed: boolean[]; bank: number };
    stack: ListView;
    registers: Record<string, { value: string; changed: boolean }>;
    source: { where: string; line: number; callerLine: number }; // lines of the file, 0 for none
    breakpoints: BreakpointView[];
    stoppedAt: number; // the breakpoint the program stopped at; -1 for none
    stopwatch: string | false; // false on a real board
    // The recorded past: each point's board time in ms, the one the board is at, and what it
    // is; false on a real board.
    timeline: { points: number[]; current: number; text: string } | false;
}

export interface BreakpointView {
    address: number;
    line: number; // of the file; 0 for none
    enabled: boolean;
    text: string; // the line it stands on
}

export enum BreakpointChange { Toggle = 0, Set = 1, Delete = 2, Enable = 3, Disable = 4, DeleteAll = 5 }

export interface BoardState {
    displayOn: boolean;
    text: string[];
    cells: number[][][]; // [line][column][8 rows of 5 dots, bit 4 the leftmost]
    cursor: { shown: boolean; underline: boolean; blink: boolean; line: number; column: number };
    leds: boolean[];
    keys: boolean[];
    display: { text: string; light: number[][] }; // [digit, 0 the rightmost][segment a-g, point] 0-255
    ppi: { pins: number[]; outputs: number[]; switches: number[] }; // ports A, B, C
    motor: { phases: number; degrees: number };
    dac: { value: number; volts: string };
    knobs: { value: number; volts: string }[];
    scope: { timeBase: number; columns: number[] }; // low, high, low, high, ... the newest last
}

// What the debugger said while it carried an action out, in order.
export interface Said {
    kind: 'board' | 'message' | 'note';
    caption: string;
    text: string;
    offer: '' | 'resetBoard'; // a message's: what it offers to do at one click
}

// The page's buttons: which may be pressed now.
export interface Actions {
    reset: boolean;
    step: boolean; // Step, Over, Over Tarnik, Next line, To cursor, Run
    stop: boolean;
    breakpoints: boolean;
    setValue: boolean;
    readExternal: boolean;
    back: boolean; // Step back and Run back
}

export interface Outcome {
    refusal: string; // why nothing was done; empty when it was
    answer: string;  // what it did, when it says so
    said: Said[];
    actions: Actions;
    views: Views;
}

export interface Answer {
    outcome: Outcome;
    holds: boolean; // the board has the editor's program as it stands
    assembly: Assembly | false; // when the editor's program was assembled to be loaded
}

// The program in the editor as the debugger's actions take it.
export interface EditorProgram {
    name: string;
    text: string;
    breakpoints: { line: number; enabled: boolean }[];
    cursorLine: number;
}

// resetBoard: the board's reset key, then Reset (what a message offers for a program that
// cannot be stopped).
// connect: finds the board and says which it is (a real board's first call).
// back and runback: Step back and Run back, on the simulated board.
export type Action = 'show' | 'reset' | 'step' | 'over' | 'tover' | 'next' | 'runto' | 'run' | 'stop' | 'resetBoard'
    | 'connect' | 'back' | 'runback';

export type BoardInput = 'press' | 'release' | 'resetKey' | 'knob' | 'switch';
export interface ExternalRows { refusal: string; rows: string[]; note: string }

export interface Session {
    act(action: Action, editor: EditorProgram): Answer;
    edited(): void;
    breakpointAtLine(line: number, change: BreakpointChange): Answer;
    breakpoint(address: number, change: BreakpointChange): Answer;
    setValue(name: string, value: string): Answer;
    boardInput(input: BoardInput, a?: number, b?: number, c?: number): Answer;
    resetStopwatch(): Answer;
    goToPoint(index: number): Answer;
    // From the address as typed (a number as the debugger reads every number).
    externalData(address: string, count: number, ioPage: boolean): ExternalRows;
    // null for a real board: its LCD and keys are on the desk.
    board(milliseconds: number, timeBase?: number): BoardState | null;
    // Board time passes while the board runs on its own (a program runs, or the monitor after
    // a reset); a run towards a line that ended is answered.
    advance(milliseconds: number): { running: boolean; ended: Answer | false };
    // A program that runs: its values as they stand now (views.live).
    live(): Answer;
    delete(): void;
}

export interface Word {
    name: string;
    kind: 'mnemonic' | 'directive' | 'register' | 'sfr' | 'bit' | 'board' | 'routine';
    value: number;
    description: string;
}

export interface InstructionFacts {
    mnemonic: string;
    summary: string;
    forms: { text: string; opcode: number; bytes: number; cycles: number; flags: string }[];
}

export interface Routine {
    name: string;
    entry: number;
    in: string;
    out: string;
}

// A key of the debugger's, as the desktop window has it.
export interface KeyBinding {
    action: string;  // the window's action: "BreakpointAct"
    command: string; // the page's button's: "step"; "" for none
    key: string;     // as a browser's key event names it: "F7", "Escape"
    ctrl: boolean;
    shift: boolean;
    label: string;   // as the window's menus show it: "Ctrl+F7"
}

export interface Tables {
    words: Word[];
    instructions: InstructionFacts[];
    routines: Routine[];
    keyNames: string[];
    keypad: string[][];             // the keys as the board lays them out
    pcKeys: Record<string, string>; // the PC's key (as a browser names it) that presses a board's key
    sfrGrid: string[][];
    pswBits: string[];
    timeBases: string[];
    voltScales: { name: string; millivolts: number }[];
    millivoltsPerStep: number; // of the converters
    scope: { columns: number; divisions: number; voltDivisions: number };
    knobs: number;
    boards: { model: number; version: number; title: string }[];
    keys: KeyBinding[];
    numberRule: string;
    cannotGoBack: string; // why a real board's Step back is disabled
}

export interface CheckResult {
    error?: string; // a fault of the exercise file, with its line
    title: string;
    total: number;
    earned: number;
    assembled: boolean;
    // The check as tarnik-grade prints a student's own: each line and what it tells.
    lines: { kind: 'title' | 'problem' | 'passed' | 'failed' | 'detail' | 'points'; text: string }[];
}

// An exercise in words, as tarnik-grade --explain says it.
export interface Explanation {
    error?: string;
    title: string;
    task: string;
    total: number;
    hidden: string; // that some tests are checked only when the class is graded; "" for none
    tests: { name: string; points: number; given: string[]; expected: string[] }[];
}

export interface Engine {
    assemble(name: string, text: string): Assembly;
    // The last listing assembled: lines from..from+count-1, or whole to be saved.
    listingLines(from: number, count: number): string[];
    listingText(): string;
    check(exerciseName: string, exercise: string, programName: string, program: string): CheckResult;
    explain(exerciseName: string, exercise: string): Explanation;
    tokens(line: string): [number, number, string][];
    tables(): Tables;
    // The language of the engine's texts from now on.
    setLanguage(code: Language): void;
    Session: {
        create(model: number, version: number): Session | null;
        // A real board behind the port whose bytes engine.port moves (in the board's worker).
        onPort(portName: string): Session | null;
    };
}

// A debugging session as the page drives it: on the simulated board in the page, or on a real
// board through its worker. The answers come in the order asked.
export interface PageSession {
    readonly real: boolean;
    act(action: Action, editor: EditorProgram): Promise<Answer>;
    edited(): void;
    breakpointAtLine(line: number, change: BreakpointChange): Promise<Answer>;
    breakpoint(address: number, change: BreakpointChange): Promise<Answer>;
    setValue(name: string, value: string): Promise<Answer>;
    boardInput(input: BoardInput, a?: number, b?: number, c?: number): Promise<Answer>;
    resetStopwatch(): Promise<Answer>;
    goToPoint(index: number): Promise<Answer>;
    externalData(address: string, count: number, ioPage: boolean): Promise<ExternalRows>;
    // The simulated board as the eye sees it; null for a real one.
    board(milliseconds: number, timeBase?: number): BoardState | null;
    advance(milliseconds: number): Promise<{ running: boolean; ended: Answer | false }>;
    live(): Promise<Answer>;
    delete(): void;
}

// The simulated board's session, in the page: answered at once.
export function simulatedSession(session: Session): PageSession {
    const now = <T>(call: () => T): Promise<T> => {
        try {
            return Promise.resolve(call());
        } catch (failure) {
            return Promise.reject(failure);
        }
    };
    return {
        real: false,
        act: (action, editor) => now(() => session.act(action, editor)),
        edited: () => session.edited(),
        breakpointAtLine: (line, change) => now(() => session.breakpointAtLine(line, change)),
        breakpoint: (address, change) => now(() => session.breakpoint(address, change)),
        setValue: (name, value) => now(() => session.setValue(name, value)),
        boardInput: (input, a, b, c) => now(() => session.boardInput(input, a, b, c)),
        resetStopwatch: () => now(() => session.resetStopwatch()),
        goToPoint: (index) => now(() => session.goToPoint(index)),
        externalData: (address, count, ioPage) => now(() => session.externalData(address, count, ioPage)),
        board: (milliseconds, timeBase) => session.board(milliseconds, timeBase),
        advance: (milliseconds) => now(() => session.advance(milliseconds)),
        live: () => now(() => session.live()),
        delete: () => session.delete(),
    };
}

export async function loadEngine(): Promise<Engine> {
    return (await createTarnikEngine({ locateFile: () => wasmUrl })) as Engine;
}
