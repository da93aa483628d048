# English lexemes whose numbers the engine's rules test: N <number> <lemma> <SETNAME> <lex values>.
# The lexemes themselves are defined in closed.lex; the others keep their sorted order.
N	3	be	AUX
N	4	do	AUX
N	5	have	AUX
N	6	and	CONJ	*CONJKIND=coord
N	9	that	CONJ	*CONJKIND=comp
N	10	if	CONJ	*CONJKIND=comp
N	11	whether	CONJ	*CONJKIND=comp
N	12	for	CONJ	*CONJKIND=comp
N	15	to	MODAL
# the modal whose infinitive makes a plain verb group (the future will)
N	16	will	MODAL
# the modal without a perfect infinitive in the present (can, but could have)
N	20	can	MODAL
N	21	or	CONJ	*CONJKIND=coord
N	22	but	CONJ	*CONJKIND=coord
# the determiner that takes the forms of a determiner before it (all the ...)
N	24	all	DET	POSSIBLE-NUMB=F-POSSIBLE-BOTH,WH=F-WH-N
# the determiner that marks a relative phrase (whose)
N	28	whose	DET	POSSIBLE-NUMB=F-POSSIBLE-BOTH,WH=F-WH-Y
