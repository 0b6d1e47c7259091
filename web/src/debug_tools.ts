// Two of the tabs under the editor: the breakpoints (enable, disable, delete, delete all) and
// the external RAM as the program's MOVX reads it. The engine answers; this draws and asks.
import { BreakpointChange } from './engine';
import type { BreakpointView, Session } from './engine';

const XRAM_BYTES = 256;
const XRAM_ROW = 16;

function hex(n: number, digits: number): string {
    return n.toString(16).toUpperCase().padStart(digits, '0');
}

export class DebugTools {
    private session: Session | null = null;
    private lineTexts: string[] = [];

    constructor(private readonly breakpointsBox: HTMLElement, private readonly xramBox: HTMLElement,
                private readonly changed: () => void) {
        breakpointsBox.querySelector('#delete-all-breakpoints')!.addEventListener('click', () => {
            this.session?.breakpoint(0, BreakpointChange.DeleteAll);
            this.changed();
        });
        const read = () => this.readXram();
        xramBox.querySelector('#xram-read')!.addEventListener('click', read);
        xramBox.querySelector('#xram-io')!.addEventListener('change', read);
        xramBox.querySelector('#xram-address')!.addEventListener('keydown', (e) => {
            if ((e as KeyboardEvent).key === 'Enter') read();
        });
    }

    use(session: Session | null, text: string): void {
        this.session = session;
        this.lineTexts = text.split('\n');
    }

    showBreakpoints(list: BreakpointView[], canChange: boolean): void {
        const rows = list.map((b) => {
            const row = document.createElement('div');
            row.className = 'breakpoint';
            const on = document.createElement('input');
            on.type = 'checkbox';
            on.checked = b.enabled;
            on.disabled = !canChange;
            on.setAttribute('aria-label', `Breakpoint at ${hex(b.address, 4)}H enabled`);
            on.addEventListener('change', () => {
                this.session?.breakpoint(b.address, on.checked ? BreakpointChange.Enable : BreakpointChange.Disable);
                this.changed();
            });
            const where = document.createElement('span');
            where.textContent = `${hex(b.address, 4)}H` + (b.line > 0
                ? `  line ${b.line}  ${(this.lineTexts[b.line - 1] ?? '').trim()}` : '');
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.textContent = 'Delete';
            remove.disabled = !canChange;
            remove.setAttribute('aria-label', `Delete the breakpoint at ${hex(b.address, 4)}H`);
            remove.addEventListener('click', () => {
                this.session?.breakpoint(b.address, BreakpointChange.Delete);
                this.changed();
            });
            row.append(on, where, remove);
            return row;
        });
        const list_ = this.breakpointsBox.querySelector('#breakpoint-list')!;
        if (rows.length === 0) {
            const none = document.createElement('div');
            none.className = 'hint';
            none.textContent = 'No breakpoints. Click left of a line number in the editor, or press F2 on a line.';
            list_.replaceChildren(none);
        } else {
            list_.replaceChildren(...rows);
        }
    }

    // Read while the program is held; the I/O page only when asked for.
    readXram(): void {
        const out = this.xramBox.querySelector('#xram-rows')!;
        const field = this.xramBox.querySelector<HTMLInputElement>('#xram-address')!;
        const address = parseInt(field.value, 16);
        if (!this.session || !/^[0-9A-Fa-f]{1,4}$/.test(field.value)) {
            out.textContent = 'Give a hexadecimal address, 0000 to FFFF.';
            return;
        }
        const io = this.xramBox.querySelector<HTMLInputElement>('#xram-io')!.checked;
        const { bytes } = this.session.externalData(address, XRAM_BYTES, io);
        if (!bytes) {
            out.textContent = address >= 0xFF00 && !io
                ? 'The I/O page is read only when asked for (the box above).'
                : 'External RAM is read while the program is held (Stepping).';
            return;
        }
        const lines: string[] = [];
        for (let at = 0; at < bytes.length; at += XRAM_ROW) {
            const row = bytes.slice(at, at + XRAM_ROW);
            const chars = row.map((b) => (b >= 0x20 && b < 0x7F ? String.fromCharCode(b) : '.')).join('');
            lines.push(`${hex((address + at) & 0xFFFF, 4)}: ${row.map((b) => hex(b, 2)).join(' ').padEnd(3 * XRAM_ROW)} ${chars}`);
        }
        out.textContent = lines.join('\n');
    }
}
