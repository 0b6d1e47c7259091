; Reads the switches once and shows them, then never again: the LEDs do not follow.
PORT_A      EQU     0FF00H+CS55A
CONTROL     EQU     0FF00H+CS55D
            ORG     0
            LJMP    START
            ORG     0100H
START:      MOV     SP,#5FH
            MOV     DPTR,#CONTROL
            MOV     A,#90H
            MOVX    @DPTR,A
            MOV     DPTR,#PORT_A
            MOVX    A,@DPTR
            MOV     P1,A
            SJMP    $
            END
