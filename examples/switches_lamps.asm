; switches_lamps.asm - the switches on port A of the 8255 light the lamps on port B: each
; lamp shows its switch.
;
; The control word 90H sets mode 0 with port A an input and ports B and C outputs. After a
; reset every port is an input, so a program always writes the control word first.

PORT_A      EQU     0FF00H+CS55A
PORT_B      EQU     0FF00H+CS55B
CONTROL     EQU     0FF00H+CS55D

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            MOV     DPTR,#CONTROL
            MOV     A,#90H          ; 1 (mode set), 00 (A mode 0), 1 (A in), 0 (C high out),
            MOVX    @DPTR,A         ; 0 (B mode 0), 0 (B out), 0 (C low out)
COPY:       MOV     DPTR,#PORT_A
            MOVX    A,@DPTR         ; the switches
            MOV     DPTR,#PORT_B
            MOVX    @DPTR,A         ; to the lamps
            SJMP    COPY

            END
