// The exercise on the page: one of those that come with Tarnik, a file the student opens, or one
// a link carries. The Check tab shows its task and what each test gives the board and expects
// (as tarnik-grade --explain), and Check runs its tests on the program in the editor with the
// engine (the same as tarnik-grade): each test, passed or not, and what differed, in
// tarnik-grade's own lines.
import type { CheckResult, Engine, Explanation } from './engine';
import type { NamedText } from './share';
import { t } from './texts';

const files = import.meta.glob('../../examples/exercises/*.toml', { query: '?raw', import: 'default', eager: true }) as Record<string, string>;

// The exercises that come with Tarnik.
export const builtInExercises: NamedText[] = Object.entries(files)
    .map(([path, text]) => ({ name: path.slice(path.lastIndexOf('/') + 1), text }))
    .sort((a, b) => a.name.localeCompare(b.name));

export class ExerciseCheck {
    private exercise: NamedText | null = null;
    private readonly task = document.createElement('div');
    private readonly results = document.createElement('div');

    constructor(private readonly engine: Engine, box: HTMLElement, private readonly label: HTMLElement) {
        box.replaceChildren(this.results, this.task);
    }

    get current(): NamedText | null {
        return this.exercise;
    }

    // The title an exercise gives itself, or its file's name.
    titleOf(exercise: NamedText): string {
        const explained = this.engine.explain(exercise.name, exercise.text);
        return explained.error ? exercise.name : explained.title;
    }

    open(exercise: NamedText | null): void {
        this.exercise = exercise;
        this.label.textContent = exercise ? exercise.name : '';
        this.results.replaceChildren();
        if (!exercise) {
            this.task.replaceChildren(this.line(t('No exercise is open: Exercises… lists those that come with Tarnik, '
                + 'and opens a file your teacher gives (.toml).'), 'hint'));
            return;
        }
        const explained = this.engine.explain(exercise.name, exercise.text);
        if (explained.error) {
            this.task.replaceChildren(this.line(explained.error, 'check-failed'));
            return;
        }
        this.label.textContent = explained.title;
        this.label.title = exercise.name;
        this.task.replaceChildren(...this.explanation(explained));
        this.results.append(this.line(t('Press Check to run these tests on your program.'), 'hint'));
    }

    // Runs the tests; answers a line to say in the status bar.
    check(programName: string, program: string): string {
        if (!this.exercise) return t('Open an exercise first: Exercises…');
        const result = this.engine.check(this.exercise.name, this.exercise.text, programName, program);
        this.show(result);
        if (result.error) return t('The exercise file has a fault: the Check tab says where.');
        return `${result.title}: ${result.earned} of ${result.total} points.`;
    }

    private line(text: string, className = ''): HTMLElement {
        const div = document.createElement('div');
        div.textContent = text; // always text: the exercise and the program are someone's text
        if (className) div.className = className;
        return div;
    }

    private explanation(e: Explanation): HTMLElement[] {
        const parts = [this.line(e.title, 'check-title')];
        if (e.task) parts.push(this.line(e.task.trim(), 'exercise-task'));
        parts.push(this.line(t('Tests (%1 points):', e.total), 'check-title'));
        e.tests.forEach((test, i) => {
            const points = test.points === 1 ? t('%1 point', test.points) : t('%1 points', test.points);
            const lines = [`${i + 1}. ${test.name} (${points})`,
                ...test.given.map((g) => t('     given: %1', g)), ...test.expected.map((x) => t('     shows: %1', x))];
            parts.push(this.line(lines.join('\n'), 'exercise-test'));
        });
        if (e.hidden) parts.push(this.line(e.hidden, 'hint'));
        return parts;
    }

    // The lines as tarnik-grade prints a student's own check.
    private show(result: CheckResult): void {
        if (result.error) {
            this.results.replaceChildren(this.line(result.error, 'check-failed'));
            return;
        }
        const classes = {
            title: 'check-title', problem: 'check-failed', passed: 'check-passed', failed: 'check-failed',
            detail: 'check-detail', points: 'check-title',
        };
        this.results.replaceChildren(...result.lines.map((l) => this.line(l.text, classes[l.kind])));
    }
}
