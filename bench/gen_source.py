#!/usr/bin/env python3
"""Writes a large, realistic 8051 program in this assembler's syntax and in as31's.

    gen_source.py LINES OURS.asm [AS31.asm]

The program is a chain of small, well-commented routines, as students write them: comment
blocks, EQU constants, labels, loops closed by backward jumps, forward jumps and calls, table
data. Its code stays below 60 KB at every size, since as31 refuses more than the 64 KB code
space: once the routines have filled that much, the program goes on with documented groups of
constants, which take no code space. A group has about as many lines, comment lines and names
as a routine, so that a larger program is more of the same work, not a different kind."""
import random
import sys

lines_wanted = int(sys.argv[1])
if lines_wanted < 100:
    # A student's program: a few lines, as most runs are.
    program = [
        "; a short program", "START:  MOV A,#5", "        MOV R0,#30H", "LOOP:   MOV @R0,A",
        "        INC R0", "        DJNZ R7,LOOP", "        LCALL 8110H", "        SJMP START",
        "T:      DB 1,2,3"]
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(program + ["        END"]) + "\n")
    if len(sys.argv) > 3:
        with open(sys.argv[3], "w") as f:
            f.write("\n".join(p.replace("DB ", ".db ") for p in program) + "\n")
    sys.exit(0)
ours_path = sys.argv[2]
theirs_path = sys.argv[3] if len(sys.argv) > 3 else None
rnd = random.Random(51)

ours = []
theirs = []


def both(text):
    ours.append(text)
    theirs.append(text)


def equ(name, value, comment):
    ours.append("%-12sEQU     %-16s; %s" % (name, value, comment))
    theirs.append("            .equ    %s, %-10s; %s" % (name, value, comment))


def db(label, values):
    ours.append("%-12sDB      %s" % (label, values))
    theirs.append("%-12s.db     %s" % (label, values))


both("; generated benchmark program, about %d lines" % lines_wanted)
ours.append("            ORG     0")
theirs.append("            .org    0")
both("            LJMP    R00000")
CODE_BUDGET = 60000
code_bytes = 3  # the jump at 0000H
block = 0
constants = 0
while len(ours) < lines_wanted - 60:
    if code_bytes + 32 > CODE_BUDGET:
        # The code space is full: documented groups of constants, each derived from the group
        # before, with as many names and comment lines per line as the routines have.
        g = "G%06d" % constants
        both("")
        both(";------------------------------------------------------------------")
        both("; %s: settings of unit %d, each derived from the unit before," % (g, constants))
        both(";         so that one change at the top moves them all.")
        both(";")
        both("; Step:   the amount added to the value of the unit before")
        both("; Range:  every value stays well inside 16 bits")
        both(";")
        both("; Chains of a hundred units start again from small numbers.")
        both(";------------------------------------------------------------------")
        for i in range(4):
            name = "%s_%d" % (g, i)
            base = "G%06d_%d" % (constants - 1, i) if constants % 100 != 0 else "%d" % i
            equ(name, "%s+%d" % (base, rnd.randrange(1, 9)), "setting %d" % i)
        both("")
        both("; end of %s" % g)
        constants += 1
        continue
    r = "R%05d" % block
    both("")
    both(";------------------------------------------------------------------")
    both("; %s: counts R7 down from a constant, adding into A on the way," % r)
    both(";         then calls a routine further on unless A matched.")
    both(";")
    both("; In:     R%d  the start value" % rnd.randrange(8))
    both("; Out:    A   the sum, modulo 256")
    both("; Uses:   R7  as the loop counter")
    both(";")
    both("; The constants below are chosen so that the loop stays short.")
    both(";------------------------------------------------------------------")
    equ("N%05d" % block, "%d" % rnd.randrange(1, 200), "loop count")
    equ("K%05d" % block, "%03Xh" % rnd.randrange(255), "value added per turn")
    equ("M%05d" % block, "K%05d+1" % block, "value that ends early")
    both("%s:" % r)
    both("            MOV     R7,#N%05d     ; the counter" % block)
    both("%s_L:    MOV     A,R%d           ; load" % (r, rnd.randrange(8)))
    both("            ADD     A,#K%05d     ; add the constant" % block)
    both("            DJNZ    R7,%s_L  ; backward jump closes the loop" % r)
    both("            CJNE    A,#M%05d,%s_E ; forward jump" % (block, r))
    both("            LCALL   R%05d         ; forward call" % (block + rnd.randrange(1, 40)))
    both("%s_E:    RET" % r)
    both("")
    both("; end of %s" % r)
    code_bytes += 2 + 1 + 2 + 2 + 3 + 3 + 1
    if block % 4 == 0:
        both("; a small table")
        values = [str(rnd.randrange(256)) for _ in range(rnd.randrange(3, 8))]
        db("T%05d:" % block, ",".join(values))
        code_bytes += len(values)
    block += 1
for b in range(block, block + 40):
    both("R%05d:     RET                     ; the last calls end here" % b)
ours.append("            END")

with open(ours_path, "w") as f:
    f.write("\n".join(ours) + "\n")
if theirs_path:
    with open(theirs_path, "w") as f:
        f.write("\n".join(theirs) + "\n")
