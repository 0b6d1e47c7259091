; switch.asm - the reference solution of switch.toml: the LEDs on port 1 follow the switches
; on port A of the 8255, an LED lit for each switch that is down (low).

PORT_A      EQU     0FF00H+CS55A
CONTROL     EQU     0FF00H+CS55D

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            MOV     DPTR,#CONTROL
            MOV     A,#90H          ; port A in, B and C out
            MOVX    @DPTR,A
            MOV     DPTR,#PORT_A
COPY:       MOVX    A,@DPTR         ; the switches: 1 up, 0 down
            MOV     P1,A            ; an LED lights where its pin is 0
            SJMP    COPY
            END
