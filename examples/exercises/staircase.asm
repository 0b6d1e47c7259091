; staircase.asm - the reference solution of staircase.toml: the D/A converter climbs a
; staircase, 16 steps (0.16 V) higher every 100 ms, and from 240 starts again at 0.

OUTPUT      EQU     0FF00H+CSDA

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            MOV     R2,#0           ; the step's value
CLIMB:      MOV     A,R2
            MOV     DPTR,#OUTPUT
            MOVX    @DPTR,A
            MOV     A,#1
            LCALL   DELAY_100MS
            MOV     A,R2
            ADD     A,#16           ; 240 + 16 wraps round to 0
            MOV     R2,A
            SJMP    CLIMB
            END
