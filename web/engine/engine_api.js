// The engine's JavaScript side, inside the module: each C function's JSON answer as an object.
// Strings go in through the module's memory; nothing is evaluated.
function withStrings(texts, call) {
    const pointers = texts.map((text) => {
        const size = lengthBytesUTF8(text) + 1;
        const pointer = Module['_malloc'](size);
        stringToUTF8(text, pointer, size);
        return pointer;
    });
    try {
        return call(...pointers);
    } finally {
        pointers.forEach((pointer) => Module['_free'](pointer));
    }
}

function answer(pointer) {
    return JSON.parse(UTF8ToString(pointer));
}

Module['assemble'] = (name, text) =>
    withStrings([name, text], (n, t) => answer(Module['_tarnikAssemble'](n, t)));
Module['tokens'] = (line) => withStrings([line], (l) => answer(Module['_tarnikTokens'](l)));
Module['tables'] = () => answer(Module['_tarnikTables']());
Module['boardExists'] = (model, version) => Module['_tarnikBoardExists'](model, version) === 1;
Module['check'] = (exerciseName, exercise, programName, program) =>
    withStrings([exerciseName, exercise, programName, program],
        (en, e, pn, p) => answer(Module['_tarnikCheck'](en, e, pn, p)));

class Session {
    constructor(id) {
        this.id = id;
    }
    command(line) {
        return withStrings([line], (l) => answer(Module['_tarnikSessionCommand'](this.id, l)));
    }
    putFiles(hexName, hex, listing) {
        withStrings([hexName, hex, listing], (n, h, l) => Module['_tarnikSessionPutFiles'](this.id, n, h, l));
    }
    load(hexName, hex, listing) {
        return withStrings([hexName, hex, listing],
            (n, h, l) => answer(Module['_tarnikSessionLoad'](this.id, n, h, l)));
    }
    views() {
        return answer(Module['_tarnikSessionViews'](this.id));
    }
    board(milliseconds, timeBase = 0) {
        return answer(Module['_tarnikSessionBoard'](this.id, milliseconds, timeBase));
    }
    advance(milliseconds) {
        Module['_tarnikSessionAdvance'](this.id, milliseconds);
    }
    running() {
        return Module['_tarnikSessionRunning'](this.id) === 1;
    }
    breakpointAtLine(line, change) {
        return answer(Module['_tarnikSessionBreakpointAtLine'](this.id, line, change));
    }
    breakpoint(address, change) {
        return answer(Module['_tarnikSessionBreakpoint'](this.id, address, change));
    }
    externalData(address, count, ioPage) {
        return answer(Module['_tarnikSessionExternalData'](this.id, address, count, ioPage ? 1 : 0));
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
};
