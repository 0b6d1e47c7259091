; display_counter.asm - counts in decimal on the right four digits of the 7-segment display,
; about ten counts a second.
;
; The display is multiplexed: one digit is lit at a time, 2 ms each, round and round, and the
; eye sees all four. CSDS chooses the digit (bit 0 the rightmost), CSDB its segments.

DIGITS      EQU     0FF00H+CSDS     ; the digit latch
SEGMENTS    EQU     0FF00H+CSDB     ; the segment latch

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            MOV     R2,#0           ; tens and units, as BCD
            MOV     R3,#0           ; thousands and hundreds, as BCD
NEXT:       MOV     R4,#12          ; 12 rounds of 8 ms, then one count on
ROUND:      MOV     A,R2
            MOV     R5,#01H         ; the units on digit 0
            ACALL   LOW_DIGIT
            MOV     A,R2
            MOV     R5,#02H         ; the tens on digit 1
            ACALL   HIGH_DIGIT
            MOV     A,R3
            MOV     R5,#04H         ; the hundreds on digit 2
            ACALL   LOW_DIGIT
            MOV     A,R3
            MOV     R5,#08H         ; the thousands on digit 3
            ACALL   HIGH_DIGIT
            DJNZ    R4,ROUND
            MOV     A,R2            ; one on, in decimal
            ADD     A,#1
            DA      A
            MOV     R2,A
            MOV     A,R3
            ADDC    A,#0            ; the carry from the tens
            DA      A
            MOV     R3,A
            SJMP    NEXT

; Shows the high or the low BCD digit of A on the digit whose bit R5 holds, for 2 ms.
HIGH_DIGIT: SWAP    A
LOW_DIGIT:  ANL     A,#0FH
            MOV     DPTR,#PATTERNS
            MOVC    A,@A+DPTR       ; the segments that draw the digit
            MOV     R6,A
            MOV     DPTR,#DIGITS
            CLR     A
            MOVX    @DPTR,A         ; all digits dark while the segments change: no ghosts
            MOV     DPTR,#SEGMENTS
            MOV     A,R6
            MOVX    @DPTR,A
            MOV     DPTR,#DIGITS
            MOV     A,R5
            MOVX    @DPTR,A         ; this digit lit
            MOV     A,#2
            LCALL   DELAY_MS
            RET

; Segments a-g in bits 0-6 for the digits 0-9.
PATTERNS:   DB      3FH,06H,5BH,4FH,66H,6DH,7DH,07H,7FH,6FH

            END
