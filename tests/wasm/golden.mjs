// tarnikasm.js under node against every golden fixture: the same listing, HEX file and report,
// byte for byte, and the same exit status, as the native program's.
//   node golden.mjs TARNIKASM_JS FIXTURE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, copyFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, finish } from './check.mjs';

const [tarnikasm, fixtures] = process.argv.slice(2);
for (const file of readdirSync(fixtures).filter((f) => f.endsWith('.asm')).sort()) {
    const name = file.slice(0, -4);
    const work = mkdtempSync(join(tmpdir(), 'tarnik-wasm-golden-'));
    copyFileSync(join(fixtures, file), join(work, file));
    let report;
    let status = 0;
    try {
        report = execFileSync('node', [tarnikasm, join(work, file)], { encoding: 'latin1' });
    } catch (failed) {
        report = failed.stdout;
        status = failed.status;
    }
    const expected = (ext) => readFileSync(join(fixtures, name + ext), 'latin1');
    const written = (ext) => readFileSync(join(work, name + ext), 'latin1');
    check(report.split(work).join('<dir>') === expected('.report'), `${name}: the report`);
    check(written('.lst') === expected('.lst'), `${name}: the listing`);
    check(written('.hex') === expected('.hex'), `${name}: the HEX file`);
    check(status === (expected('.hex').length > 0 ? 0 : 1), `${name}: exit status ${status}`);
    rmSync(work, { recursive: true });
}
finish();
