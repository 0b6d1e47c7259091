// The Listing tab: the last listing, however long, drawn a window of lines at a time. The
// engine keeps the listing; as the tab scrolls, the lines in sight (and a few round them) are
// asked for and drawn in a sizer as tall as the whole.
const LINE_PX = 15;
const AROUND = 40; // lines drawn above and below the ones in sight

export class ListingView {
    private count = 0;
    private drawn = { from: -1, to: -1 };
    private readonly sizer: HTMLElement;
    private readonly lines: HTMLElement;

    constructor(private readonly box: HTMLElement,
                private readonly fetch: (from: number, count: number) => string[]) {
        this.sizer = document.createElement('div');
        this.sizer.className = 'listing-sizer';
        this.lines = document.createElement('div');
        this.lines.className = 'listing-lines';
        this.lines.style.lineHeight = `${LINE_PX}px`;
        this.sizer.append(this.lines);
        box.append(this.sizer);
        box.addEventListener('scroll', () => this.draw());
    }

    // A new listing of so many lines.
    show(count: number): void {
        this.count = count;
        this.sizer.style.height = `${count * LINE_PX}px`;
        this.drawn = { from: -1, to: -1 };
        this.draw();
    }

    // The lines in sight, when the tab is shown or scrolled.
    draw(): void {
        if (this.box.hidden) return;
        const first = Math.floor(this.box.scrollTop / LINE_PX);
        const shown = Math.ceil((this.box.clientHeight || 600) / LINE_PX);
        const from = Math.max(0, first - AROUND);
        const to = Math.min(this.count, first + shown + AROUND);
        if (from >= this.drawn.from && to <= this.drawn.to) return;
        this.drawn = { from, to };
        this.lines.style.transform = `translateY(${from * LINE_PX}px)`;
        this.lines.textContent = this.count > 0 ? this.fetch(from, to - from).join('\n') : '';
    }
}
