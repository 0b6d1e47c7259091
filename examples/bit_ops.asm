; bit_ops.asm - bit operations: while key 1 of the board is held, LED P1.7 lights; once key 1
; was pressed and let go, LED P1.6 lights too. The keys are read as a byte (CSKB0: bit n is
; key n, 0 while the key is down), and single bits of it are used through ACC; a flag in the
; bit-addressable RAM remembers the press.

FLAG        BIT     20H.0           ; bit 0 of RAM byte 20H: key 1 was down once
KEY1        BIT     ACC.1           ; key 1, once the key byte is in A: 0 while it is held
LAMP        BIT     P1.7            ; an LED: it lights while its pin is 0

            ORG     0
            LJMP    START

            ORG     0100H
START:      CLR     FLAG
            MOV     DPTR,#0FF00H+CSKB0  ; the key byte of keys 0-7
AGAIN:      MOVX    A,@DPTR         ; read the keys
            MOV     C,KEY1          ; key 1 into the carry: 0 while it is held
            MOV     LAMP,C          ; so P1.7 lights while key 1 is held
            JC      UP
            SETB    FLAG            ; remember that it was down once
UP:         MOV     C,FLAG
            ANL     C,KEY1          ; down once, and up now
            CPL     C               ; 0 lights the LED
            MOV     P1.6,C
            JB      ACC.0,AGAIN     ; key 0 held: the flag is forgotten
            CLR     FLAG
            SJMP    AGAIN

            END
