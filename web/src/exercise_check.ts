// The exercise on the page: a student opens an exercise file (or a link carries one), and Check
// runs its tests on the program in the editor with the engine (the same as tarnik-grade); the
// Check tab shows each test, passed or not, and what differed, in tarnik-grade's own lines.
import type { CheckResult, Engine } from './engine';
import type { NamedText } from './share';

export class ExerciseCheck {
    private exercise: NamedText | null = null;

    constructor(private readonly engine: Engine, private readonly box: HTMLElement,
                private readonly label: HTMLElement) {}

    get current(): NamedText | null {
        return this.exercise;
    }

    open(exercise: NamedText | null): void {
        this.exercise = exercise;
        this.label.textContent = exercise ? exercise.name : '';
        this.box.replaceChildren(this.line(exercise
            ? `${exercise.name}: press Check to run its tests on your program.`
            : 'No exercise is open: Exercise… opens one (a .toml file your teacher gives).', 'hint'));
    }

    // Runs the tests; answers a line to say in the status bar.
    check(programName: string, program: string): string {
        if (!this.exercise) return 'Open an exercise first.';
        const result = this.engine.check(this.exercise.name, this.exercise.text, programName, program);
        this.show(result);
        if (result.error) return 'The exercise file has a fault: the Check tab says where.';
        return `${result.title}: ${result.earned} of ${result.total} points.`;
    }

    private line(text: string, className = ''): HTMLElement {
        const div = document.createElement('div');
        div.textContent = text; // always text: the exercise and the program are someone's text
        if (className) div.className = className;
        return div;
    }

    // The lines as tarnik-grade prints a student's own check.
    private show(result: CheckResult): void {
        if (result.error) {
            this.box.replaceChildren(this.line(result.error, 'check-failed'));
            return;
        }
        const classes = {
            title: 'check-title', problem: 'check-failed', passed: 'check-passed', failed: 'check-failed',
            detail: 'check-detail', points: 'check-title',
        };
        this.box.replaceChildren(...result.lines.map((l) => this.line(l.text, classes[l.kind])));
    }
}
