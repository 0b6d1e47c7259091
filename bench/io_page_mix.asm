; The I/O page at full tilt, for the board's speed with its chips: each turn multiplexes a digit
; of the 7-segment display, writes the D/A converter, reads and writes the 8255, starts a
; conversion and reads it; 200,000 turns, then DONE.
        LJMP START
        ORG 0100H
START:  MOV SP,#60H
        MOV DPTR,#0FF00H+CS55D
        MOV A,#90H
        MOVX @DPTR,A            ; A in, B and C out
        MOV R6,#0               ; the D/A converter's value
        MOV R7,#1               ; the digit lit
        MOV R4,#200
OUTER:  MOV R5,#250
        MOV R2,#4
INNER:  MOV DPTR,#0FF00H+CSDS
        CLR A
        MOVX @DPTR,A
        MOV DPTR,#0FF00H+CSDB
        MOV A,R5
        MOVX @DPTR,A
        MOV DPTR,#0FF00H+CSDS
        MOV A,R7
        RL A
        MOV R7,A
        MOVX @DPTR,A
        MOV DPTR,#0FF00H+CSDA
        INC R6
        MOV A,R6
        MOVX @DPTR,A
        MOV DPTR,#0FF00H+CS55A
        MOVX A,@DPTR
        INC DPTR
        MOVX @DPTR,A
        MOV DPTR,#0FF00H+CSAD
        MOVX @DPTR,A
        MOVX A,@DPTR
        DJNZ R5,INNER
        DJNZ R2,INNER
        DJNZ R4,OUTER
DONE:   SJMP DONE
        END
