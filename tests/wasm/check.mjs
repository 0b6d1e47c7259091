// The tests' one assertion: a failure is told and counted, and the test fails at its end.
let failures = 0;

export function check(holds, what) {
    if (!holds) {
        failures += 1;
        console.log(`FAIL: ${what}`);
    }
}

export function finish() {
    if (failures > 0) {
        console.log(`${failures} failed`);
        process.exit(1);
    }
    console.log('passed');
}
