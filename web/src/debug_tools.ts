// Two of the tabs under the editor: the breakpoints (enable, disable, delete, delete all) and
// the external RAM as the program's MOVX reads it. The engine answers; this draws and asks.
import { BreakpointChange } from './engine';
import type { BreakpointView, ExternalRows } from './engine';
import { t } from './texts';

const XRAM_BYTES = 256;

export interface ToolActions {
    change(address: number, change: BreakpointChange): void;
    deleteAll(): void;
    // The external data's rows as the engine dumps them, from the address as typed; null without
    // a session.
    read(address: string, count: number, ioPage: boolean): Promise<ExternalRows> | null;
}

function hex(n: number, digits: number): string {
    return n.toString(16).toUpperCase().padStart(digits, '0');
}

export class DebugTools {
    constructor(private readonly breakpointsBox: HTMLElement, private readonly xramBox: HTMLElement,
                private readonly actions: ToolActions) {
        breakpointsBox.querySelector('#delete-all-breakpoints')!.addEventListener('click', () => actions.deleteAll());
        const read = () => void this.readXram();
        xramBox.querySelector('#xram-read')!.addEventListener('click', read);
        xramBox.querySelector('#xram-io')!.addEventListener('change', read);
        xramBox.querySelector('#xram-address')!.addEventListener('keydown', (e) => {
            if ((e as KeyboardEvent).key === 'Enter') read();
        });
    }

    showBreakpoints(list: BreakpointView[], canChange: boolean): void {
        const rows = list.map((b) => {
            const row = document.createElement('div');
            row.className = 'breakpoint';
            const on = document.createElement('input');
            on.type = 'checkbox';
            on.checked = b.enabled;
            on.disabled = !canChange;
            on.setAttribute('aria-label', t('Breakpoint at %1H enabled', hex(b.address, 4)));
            on.addEventListener('change', () =>
                this.actions.change(b.address, on.checked ? BreakpointChange.Enable : BreakpointChange.Disable));
            const where = document.createElement('span');
            where.textContent = `${hex(b.address, 4)}H` + (b.line > 0 ? t('  line %1  %2', b.line, b.text.trim()) : '');
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.textContent = t('Delete');
            remove.disabled = !canChange;
            remove.setAttribute('aria-label', t('Delete the breakpoint at %1H', hex(b.address, 4)));
            remove.addEventListener('click', () => this.actions.change(b.address, BreakpointChange.Delete));
            row.append(on, where, remove);
            return row;
        });
        const list_ = this.breakpointsBox.querySelector('#breakpoint-list')!;
        if (rows.length === 0) {
            const none = document.createElement('div');
            none.className = 'hint';
            none.textContent = t('No breakpoints. Click left of a line number in the editor, or press F2 on a line.');
            list_.replaceChildren(none);
        } else {
            list_.replaceChildren(...rows);
        }
    }

    // Read while the program is held; the I/O page only when asked for.
    async readXram(): Promise<void> {
        const out = this.xramBox.querySelector('#xram-rows')!;
        const field = this.xramBox.querySelector<HTMLInputElement>('#xram-address')!;
        const io = this.xramBox.querySelector<HTMLInputElement>('#xram-io')!.checked;
        const data = await this.actions.read(field.value.trim(), XRAM_BYTES, io);
        if (!data) return;
        const lines = data.refusal ? [data.refusal] : data.rows;
        out.textContent = [...lines, ...(data.note ? [`(${data.note})`] : [])].join('\n');
    }
}
