// The simulated board on the page: the LCD drawn dot by dot from what the engine says (its font,
// the cursor and its blinking are the engine's), the eight LEDs of P1, the 16 keys and the reset
// key, as on the desktop's board panel; the 7-segment display, and in tabs beside the keys the
// 8255 with the motor and the converters.
import { IoInput, IoPanel } from './board_io';
import type { BoardState, Tables } from './engine';
import { t } from './texts';

const GLASS = '#9cb07c';
const DOT_OFF = '#91a572';
const DOT_ON = '#222e1a';
const BEZEL = '#23272b';
const DOT = 3;
const CELL_GAP = 3;
const LINE_GAP = 6;
const MARGIN = 10;
const COLUMNS = 16;

// A tap shorter than the monitor's debounce is held this long, so that it always counts.
const SHORTEST_PRESS_MS = 100;

export interface BoardInput extends IoInput {
    // The board's key by its number, 0-15.
    press(key: number): void;
    release(key: number): void;
    resetKey(): void;
}

export class BoardPanel {
    private readonly canvas: HTMLCanvasElement;
    private readonly lcd: HTMLElement;
    private readonly leds: HTMLElement[] = [];
    private readonly keys = new Map<string, HTMLButtonElement>();
    private readonly pressedAt = new Map<string, number>();
    private lastDrawn = '';
    private readonly keyNames: string[];
    private readonly pcKeys: Record<string, string>;
    private readonly io: IoPanel;

    constructor(root: HTMLElement, tables: Tables, private readonly input: BoardInput) {
        this.keyNames = tables.keyNames;
        this.pcKeys = tables.pcKeys;
        this.io = new IoPanel(root, tables, input);
        const tabs = [...root.querySelectorAll<HTMLButtonElement>('.board-tabs [role="tab"]')];
        for (const tab of tabs) {
            tab.addEventListener('click', () => {
                for (const other of tabs) {
                    other.setAttribute('aria-selected', String(other === tab));
                    root.querySelector<HTMLElement>(`#${other.getAttribute('aria-controls')}`)!.hidden = other !== tab;
                }
            });
        }
        this.lcd = root.querySelector('#lcd')!;
        this.canvas = root.querySelector('#lcd canvas')!;
        this.canvas.width = 2 * MARGIN + COLUMNS * (5 * DOT + CELL_GAP) - CELL_GAP;
        this.canvas.height = 2 * MARGIN + 2 * 8 * DOT + LINE_GAP;
        const ledRow = root.querySelector('#leds')!;
        for (let bit = 7; bit >= 0; bit--) {
            const led = document.createElement('div');
            led.className = 'led';
            led.setAttribute('role', 'img');
            led.setAttribute('aria-label', t('LED P1.%1 off', bit));
            const lamp = document.createElement('span');
            const label = document.createElement('small');
            label.textContent = `P1.${bit}`;
            led.append(lamp, label);
            ledRow.append(led);
            this.leds[bit] = led;
        }
        const pad = root.querySelector('#keypad')!;
        for (const row of tables.keypad) {
            for (const name of row) {
                const key = document.createElement('button');
                key.type = 'button';
                key.className = 'key';
                key.textContent = name;
                key.setAttribute('aria-label', t('Key %1', name));
                key.addEventListener('pointerdown', (e) => {
                    key.setPointerCapture(e.pointerId);
                    this.down(name);
                });
                key.addEventListener('pointerup', () => this.up(name));
                key.addEventListener('pointercancel', () => this.up(name));
                key.addEventListener('keydown', (e) => {
                    if ((e.key === ' ' || e.key === 'Enter') && !e.repeat) this.down(name);
                });
                key.addEventListener('keyup', (e) => {
                    if (e.key === ' ' || e.key === 'Enter') this.up(name);
                });
                pad.append(key);
                this.keys.set(name, key);
            }
        }
        root.querySelector<HTMLButtonElement>('#board-reset')!.addEventListener('click', () => input.resetKey());
        // The PC's keys while the board has the focus: digits, A-D, Enter and Esc.
        root.addEventListener('keydown', (e) => {
            const name = this.keyFor(e);
            if (name && !e.repeat && !(e.target instanceof HTMLButtonElement && (e.key === ' ' || e.key === 'Enter'))) {
                e.preventDefault();
                e.stopPropagation();
                this.down(name);
            }
        });
        root.addEventListener('keyup', (e) => {
            const name = this.keyFor(e);
            if (name && !(e.target instanceof HTMLButtonElement && (e.key === ' ' || e.key === 'Enter'))) {
                e.preventDefault();
                this.up(name);
            }
        });
    }

    private keyFor(e: KeyboardEvent): string | null {
        if (e.ctrlKey || e.altKey || e.metaKey) return null;
        return Object.hasOwn(this.pcKeys, e.key) ? this.pcKeys[e.key] : null;
    }

    private down(name: string): void {
        if (this.pressedAt.has(name)) return;
        this.pressedAt.set(name, performance.now());
        this.input.press(this.keyNames.indexOf(name));
    }

    private up(name: string): void {
        const at = this.pressedAt.get(name);
        if (at === undefined) return;
        this.pressedAt.delete(name);
        const key = this.keyNames.indexOf(name);
        const left = SHORTEST_PRESS_MS - (performance.now() - at);
        if (left > 0) {
            setTimeout(() => this.input.release(key), left);
        } else {
            this.input.release(key);
        }
    }

    // The scope's time base, which the board's state is asked for.
    get timeBase(): number {
        return this.io.timeBase;
    }

    show(state: BoardState): void {
        this.io.show(state);
        const shown = `"${state.text[0]}" "${state.text[1]}"`;
        this.lcd.setAttribute('aria-label', t('LCD: %1', shown));
        const picture = JSON.stringify(state.cells);
        if (picture !== this.lastDrawn) {
            this.lastDrawn = picture;
            this.draw(state.cells);
        }
        state.leds.forEach((lit, bit) => {
            this.leds[bit].classList.toggle('lit', lit);
            this.leds[bit].setAttribute('aria-label', lit ? t('LED P1.%1 on', bit) : t('LED P1.%1 off', bit));
        });
        state.keys.forEach((down, i) => this.keys.get(this.keyNames[i])?.classList.toggle('down', down));
    }

    private draw(cells: number[][][]): void {
        const g = this.canvas.getContext('2d')!;
        g.fillStyle = BEZEL;
        g.fillRect(0, 0, this.canvas.width, this.canvas.height);
        g.fillStyle = GLASS;
        g.fillRect(4, 4, this.canvas.width - 8, this.canvas.height - 8);
        cells.forEach((line, l) => line.forEach((glyph, c) => {
            const x0 = MARGIN + c * (5 * DOT + CELL_GAP);
            const y0 = MARGIN + l * (8 * DOT + LINE_GAP);
            glyph.forEach((row, r) => {
                for (let dot = 0; dot < 5; dot++) {
                    g.fillStyle = (row >> (4 - dot)) & 1 ? DOT_ON : DOT_OFF;
                    g.fillRect(x0 + dot * DOT, y0 + r * DOT, DOT - 1, DOT - 1);
                }
            });
        }));
    }
}
