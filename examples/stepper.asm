; stepper.asm - turns the stepper motor on PC0-PC3 of the 8255 once round one way, waits,
; and once round the other way, over and over. 48 steps of 7.5 degrees make a turn.
;
; A full step drives the next phase: 1, 2, 4, 8 turns the shaft one way, 8, 4, 2, 1 the other.

PORT_C      EQU     0FF00H+CS55C
CONTROL     EQU     0FF00H+CS55D

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            MOV     DPTR,#CONTROL
            MOV     A,#80H          ; mode 0, every port an output
            MOVX    @DPTR,A
            MOV     R3,#0           ; the shaft's place in the sequence
            MOV     A,R3
            ACALL   PHASE           ; it settles on the first phase
AGAIN:      MOV     R2,#48          ; one way round
FORWARD:    INC     R3
            MOV     A,R3
            ACALL   PHASE
            DJNZ    R2,FORWARD
            ACALL   PAUSE
            MOV     R2,#48          ; and back
BACKWARD:   DEC     R3
            MOV     A,R3
            ACALL   PHASE
            DJNZ    R2,BACKWARD
            ACALL   PAUSE
            SJMP    AGAIN

; Drives the phase for place A in the sequence (its low two bits) and waits 10 ms for the shaft to follow.
PHASE:      ANL     A,#03H
            MOV     DPTR,#PHASES
            MOVC    A,@A+DPTR
            MOV     DPTR,#PORT_C
            MOVX    @DPTR,A
            MOV     A,#10
            LCALL   DELAY_MS
            RET

PAUSE:      MOV     A,#5
            LCALL   DELAY_100MS
            RET

PHASES:     DB      01H,02H,04H,08H

            END
