// The engine's JavaScript side, inside the module: each C function's JSON answer as an object.
// Texts go in through the module's memory as UTF-8 with their length, so that a NUL is text
// like any other and a lone surrogate becomes U+FFFD as the browsers' encoders make it;
// nothing is evaluated.
const encoder = new TextEncoder();

// Calls with each text as a (pointer, length) pair, and each array of numbers as a (pointer,
// count) pair of 32-bit integers.
function withData(items, call) {
    const pointers = [];
    const args = [];
    try {
        for (const item of items) {
            if (typeof item === 'string') {
                const bytes = encoder.encode(item);
                const pointer = Module['_malloc'](bytes.length + 1);
                pointers.push(pointer);
                HEAPU8.set(bytes, pointer);
                args.push(pointer, bytes.length);
            } else {
                const pointer = Module['_malloc'](4 * item.length + 4);
                pointers.push(pointer);
                HEAP32.set(item, pointer >> 2);
                args.push(pointer, item.length / 2);
            }
        }
        return call(...args);
    } finally {
        pointers.forEach((pointer) => Module['_free'](pointer));
    }
}

// A failure inside the engine comes as {failure}: an Error with the engine's words.
function answer(pointer) {
    const value = JSON.parse(UTF8ToString(pointer));
    if (value !== null && typeof value === 'object' && typeof value.failure === 'string') {
        throw new Error(value.failure);
    }
    return value;
}

Module['assemble'] = (name, text) =>
    withData([name, text], (n, nl, t, tl) => answer(Module['_tarnikAssemble'](n, nl, t, tl)));
Module['listingLines'] = (from, count) => answer(Module['_tarnikListingLines'](from, count));
Module['listingText'] = () => answer(Module['_tarnikListingText']());
Module['tokens'] = (line) => withData([line], (l, ll) => answer(Module['_tarnikTokens'](l, ll)));
Module['tables'] = () => answer(Module['_tarnikTables']());
Module['setLanguage'] = (code) => Module['_tarnikSetLanguage'](code === 'pl' ? 1 : 0);
Module['explain'] = (exerciseName, exercise) =>
    withData([exerciseName, exercise], (...args) => answer(Module['_tarnikExplain'](...args)));
Module['check'] = (exerciseName, exercise, programName, program) =>
    withData([exerciseName, exercise, programName, program],
        (...args) => answer(Module['_tarnikCheck'](...args)));

const ACTIONS = ['show', 'reset', 'step', 'over', 'tover', 'next', 'runto', 'run', 'stop', 'resetBoard',
    'connect', 'back', 'runback'];
const INPUTS = ['press', 'release', 'resetKey', 'knob', 'switch'];

class Session {
    constructor(id) {
        this.id = id;
    }
    // One of ACTIONS on the editor's program {name, text, breakpoints: [{line, enabled}],
    // cursorLine}.
    act(action, editor) {
        const pairs = editor.breakpoints.flatMap((b) => [b.line, b.enabled ? 1 : 0]);
        return withData([editor.name, editor.text, pairs], (n, nl, t, tl, b, count) =>
            answer(Module['_tarnikSessionAct'](this.id, ACTIONS.indexOf(action), n, nl, t, tl, b,
                count, editor.cursorLine)));
    }
    edited() {
        Module['_tarnikSessionEdited'](this.id);
    }
    breakpointAtLine(line, change) {
        return answer(Module['_tarnikSessionBreakpointAtLine'](this.id, line, change));
    }
    breakpoint(address, change) {
        return answer(Module['_tarnikSessionBreakpoint'](this.id, address, change));
    }
    setValue(name, value) {
        return withData([name, value], (n, nl, v, vl) =>
            answer(Module['_tarnikSessionSetValue'](this.id, n, nl, v, vl)));
    }
    boardInput(input, a = 0, b = 0, c = 0) {
        return answer(Module['_tarnikSessionBoardInput'](this.id, INPUTS.indexOf(input), a, b, c));
    }
    resetStopwatch() {
        return answer(Module['_tarnikSessionResetStopwatch'](this.id));
    }
    // The whole board back (or forward) at a point of the timeline.
    goToPoint(index) {
        return answer(Module['_tarnikSessionGoToPoint'](this.id, index));
    }
    externalData(address, count, ioPage) {
        return withData([address], (a, al) =>
            answer(Module['_tarnikSessionExternalData'](this.id, a, al, count, ioPage ? 1 : 0)));
    }
    board(milliseconds, timeBase = 0) {
        return answer(Module['_tarnikSessionBoard'](this.id, milliseconds, timeBase));
    }
    advance(milliseconds) {
        return answer(Module['_tarnikSessionAdvance'](this.id, milliseconds));
    }
    live() {
        return answer(Module['_tarnikSessionLive'](this.id));
    }
    delete() {
        Module['_tarnikSessionDelete'](this.id);
    }
}

Module['Session'] = {
    create(model, version) {
        const id = Module['_tarnikSessionCreate'](model, version);
        return id === 0 ? null : new Session(id);
    },
    // A real board behind the port whose bytes Module.port moves (in a worker: its reads
    // block), named as the status line names it.
    onPort(portName) {
        const id = withData([portName], (n, nl) => Module['_tarnikSessionCreateOnPort'](n, nl));
        return id === 0 ? null : new Session(id);
    },
};
