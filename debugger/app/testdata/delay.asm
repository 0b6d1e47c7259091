; A run to DONE takes 200 ms: the simulated session's test of the window's timer.
        LJMP    START
        ORG     0100H
START:  MOV     A,#2
        LCALL   DELAY_100MS
DONE:   SJMP    DONE
        END
