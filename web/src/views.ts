// The debugger's panels as the desktop window has them: the program round the PC, the SFRs, the
// PSW bits, the stack with the monitor's XX and the internal RAM; what changed is red, the
// current line, bank and SP line marked. Drawn from the engine's views, as text only.
import type { ListView, Views } from './engine';

function renderList(box: HTMLElement, list: ListView, byteColumns = false): void {
    const rows: HTMLElement[] = list.items.map((text, i) => {
        const row = document.createElement('div');
        row.className = 'row';
        if (i === list.current) row.classList.add('current');
        if (i === list.marked) row.classList.add('marked');
        const changed = list.changed[i] ?? 0;
        if (byteColumns && changed !== 0) {
            // "08: 00 01 ...": byte n is the three characters from 3 + 3n.
            row.append(text.slice(0, 3));
            for (let n = 0; n < 8; n++) {
                const byte = document.createElement('span');
                byte.textContent = text.slice(3 + 3 * n, 6 + 3 * n);
                if ((changed >> n) & 1) byte.className = 'changed';
                row.append(byte);
            }
        } else {
            row.textContent = text;
            if (changed !== 0) row.classList.add('changed');
        }
        return row;
    });
    box.replaceChildren(...rows);
}

export class DebuggerViews {
    private readonly boxes = new Map<string, HTMLElement>();

    constructor(private readonly root: HTMLElement, layout: { sfrGrid: string[][]; pswBits: string[] }) {
        const sfr = root.querySelector('#sfr-grid')!;
        for (const row of layout.sfrGrid) {
            for (const name of row) sfr.append(this.box(name));
        }
        const psw = root.querySelector('#psw-bits')!;
        for (const name of layout.pswBits) psw.append(this.box(name));
    }

    private box(name: string): HTMLElement {
        const cell = document.createElement('div');
        cell.className = 'reg';
        const label = document.createElement('span');
        label.className = 'reg-name';
        label.textContent = name;
        const value = document.createElement('output');
        value.className = 'reg-value';
        value.setAttribute('aria-label', name);
        cell.append(label, value);
        this.boxes.set(name, value);
        return cell;
    }

    show(views: Views): void {
        this.root.classList.toggle('greyed', !views.viewsEnabled);
        renderList(this.root.querySelector('#program-list')!, views.program);
        renderList(this.root.querySelector('#ram-list')!, views.ram, true);
        renderList(this.root.querySelector('#stack-list')!, views.stack);
        for (const [name, box] of this.boxes) {
            const register = views.registers[name];
            box.textContent = register?.value ?? '';
            box.classList.toggle('changed', register?.changed ?? false);
        }
    }
}
