; dac_sine.asm - plays a sine through the D/A converter: 32 values a period, one every
; 120 us (the 100 us of DELAY_US and the loop), about 260 periods a second. On the scope at
; 1 ms a division it shows two and a half.

OUTPUT      EQU     0FF00H+CSDA

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            MOV     R2,#0           ; where in the table
PLAY:       MOV     A,R2
            MOV     DPTR,#SINE
            MOVC    A,@A+DPTR
            MOV     DPTR,#OUTPUT
            MOVX    @DPTR,A         ; 10 mV a step: 0 to 2.55 V
            MOV     A,#10
            LCALL   DELAY_US        ; 10 x 10 us
            INC     R2
            ANL     02H,#1FH        ; R2 (register bank 0) round from 31 to 0
            SJMP    PLAY

; 128 + 127 sin(2 pi n / 32), n = 0 to 31.
SINE:       DB      128,153,177,199,218,234,245,253,255,253,245,234,218,199,177,153
            DB      128,103,79,57,38,22,11,3,1,3,11,22,38,57,79,103

            END
