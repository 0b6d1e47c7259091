// Where a line's parts go as a student types: a label (NAME:) or a name that a directive defines
// (NAME EQU 5) in column 1, everything else at the instruction column, which is the file's own
// habit (the indent most of its instruction lines have) or one tab.
const NAME = '[A-Za-z_?][A-Za-z0-9_?]*';
const INDENTED_LABEL = new RegExp(`^[ \\t]+${NAME}:`);
const INDENTED_DEFINITION = new RegExp(`^[ \\t]+${NAME}[ \\t]+(EQU|SET|BIT|REG|MACRO)(?![A-Za-z0-9_?])`, 'i');
// Lines read for the habit: enough to know it, few enough to stay quick on a huge file.
const HABIT_LINES = 2000;

// The blanks before an indented label or definition, which belong in column 1; 0 for none.
export function misplacedIndent(line: string): number {
    if (!INDENTED_LABEL.test(line) && !INDENTED_DEFINITION.test(line)) return 0;
    return line.length - line.trimStart().length;
}

// The indent of most of the file's indented lines that hold an instruction, or a tab.
export function instructionIndent(lines: Iterable<string>): string {
    const counts = new Map<string, number>();
    let read = 0;
    for (const line of lines) {
        if (++read > HABIT_LINES) break;
        const indent = /^[ \t]+/.exec(line)?.[0];
        const rest = indent ? line.slice(indent.length) : '';
        if (!indent || rest === '' || rest.startsWith(';')) continue;
        counts.set(indent, (counts.get(indent) ?? 0) + 1);
    }
    let best = '\t';
    let most = 0;
    for (const [indent, n] of counts) {
        if (n > most) {
            best = indent;
            most = n;
        }
    }
    return best;
}

// What a new line after this one starts with: the instruction column after a label or an
// instruction, the same blanks after blanks; nothing after an empty line or a comment in
// column 1.
export function indentAfter(line: string, habit: string): string {
    if (line === '' || line.startsWith(';')) return '';
    if (line.trim() === '') return line;
    return habit;
}
