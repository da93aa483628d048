# Polish lexemes whose numbers the engine's rules test: N <number> <lemma> <SETNAME> <lex values>.
# The lexemes are defined by the converter or extra.lex; the others keep their sorted order.
N	1	być	VERB	PERFECT=F-PERFECT-N,REFL=F-REFL-N,*KIND=aux
# the negation of a verb group
N	7	nie	NEG
N	42	zostać	VERB	PERFECT=F-PERFECT-Y,REFL=F-REFL-N,*KIND=aux
