// The engine: the assembler, the simulated board and the debugger in WebAssembly. Everything
// the page shows comes from here; the page draws it and decides nothing of its own.
import createTarnikEngine from '../../build-wasm/bin/tarnik-engine.mjs';
import wasmUrl from '../../build-wasm/bin/tarnik-engine.wasm?url';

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
    listing: string;
    report: string;
    diagnostics: Diagnostic[];
    symbols: ProgramSymbol[];
}

export interface ListView {
    items: string[];
    current: number;
    marked: number;
    changed: number[];
}

export interface SourceView extends ListView {
    where: string;
    line: number;       // the student's file line about to run; 0 for none
    callerLine: number; // in a routine: the line that called it
}

export interface Views {
    state: string;
    status: string;
    board: string;
    viewsEnabled: boolean;
    enabled: { reset: boolean; trace: boolean; stop: boolean };
    program: ListView;
    ram: ListView;
    stack: ListView;
    source: SourceView;
    registers: Record<string, { value: string; changed: boolean }>;
    breakpoints: BreakpointView[];
    stoppedAt: number; // the breakpoint the program stopped at; -1 for none
    programRows: { address: number; breakpoint: 0 | 1 | 2 }[]; // 1 a breakpoint, 2 disabled
    stopwatch: { total: number; sinceStop: number; totalUs: number; sinceStopUs: number };
}

export interface BreakpointView {
    address: number;
    line: number; // of the file; 0 for none
    enabled: boolean;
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

export interface Outcome {
    output: string;
    messages: { caption: string; text: string }[];
    notes: string[];
}

export interface Session {
    command(line: string): Outcome;
    putFiles(hexName: string, hex: string, listing: string): void;
    load(hexName: string, hex: string, listing: string): Outcome;
    views(): Views;
    board(milliseconds: number, timeBase?: number): BoardState;
    advance(milliseconds: number): void;
    running(): boolean;
    delete(): void;
    breakpointAtLine(line: number, change: BreakpointChange): { error: string };
    breakpoint(address: number, change: BreakpointChange): { error: string };
    externalData(address: number, count: number, ioPage: boolean): { bytes: number[] | false };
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

export interface Tables {
    words: Word[];
    instructions: InstructionFacts[];
    routines: Routine[];
    keyNames: string[];
    sfrGrid: string[][];
    pswBits: string[];
    timeBases: string[];
    voltScales: { name: string; millivolts: number }[];
    millivoltsPerStep: number; // of the converters
}

export interface CheckResult {
    error?: string; // a fault of the exercise file, with its line
    title: string;
    total: number;
    earned: number;
    assembled: boolean;
    report: string;
    tests: {
        name: string; points: number; earned: number; passed: boolean; failure: string;
        lcd: string[]; checks: { what: string; expected: string; got: string; ok: boolean }[];
    }[];
}

export interface Engine {
    assemble(name: string, text: string): Assembly;
    check(exerciseName: string, exercise: string, programName: string, program: string): CheckResult;
    tokens(line: string): [number, number, string][];
    tables(): Tables;
    boardExists(model: number, version: number): boolean;
    Session: { create(model: number, version: number): Session | null };
}

export async function loadEngine(): Promise<Engine> {
    return (await createTarnikEngine({ locateFile: () => wasmUrl })) as Engine;
}
