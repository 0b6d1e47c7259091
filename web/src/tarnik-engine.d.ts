// The engine's ES module, as emscripten writes it.
declare module '*/tarnik-engine.mjs' {
    const createTarnikEngine: (options?: object) => Promise<unknown>;
    export default createTarnikEngine;
}
