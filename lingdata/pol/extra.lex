# Hand-written Polish lexemes that PoliMorf lacks or tags in a way the engine
# cannot use (lexeme-source format: L lemma SET lex / F form flex / D ...).

# Personal pronoun: "mnie" also serves as the unstressed accusative and
# genitive ("widzisz mnie"); the archaic "mię" is an alternative only.
L	ja	PPRON12	PERSON=F-FIRST-P,NUMBER=F-SING
F	mnie	CASE=F-ACC,ZAIM-OS-FORMA=F-ZOF-KROTKA
F	mnie	CASE=F-GEN,ZAIM-OS-FORMA=F-ZOF-KROTKA
F	mnie	CASE=F-LOC,ZAIM-OS-FORMA=F-ZOF-NI
F	mnie	CASE=F-ACC,ZAIM-OS-FORMA=F-ZOF-NI
F	mnie	CASE=F-GEN,ZAIM-OS-FORMA=F-ZOF-NI
F	mnie	CASE=F-DAT,ZAIM-OS-FORMA=F-ZOF-NI
F	mną	CASE=F-INSTR,ZAIM-OS-FORMA=F-ZOF-NI
L	ty	PPRON12	PERSON=F-SECOND-P,NUMBER=F-SING
F	ciebie	CASE=F-ACC,ZAIM-OS-FORMA=F-ZOF-NI
F	ciebie	CASE=F-GEN,ZAIM-OS-FORMA=F-ZOF-NI
F	tobie	CASE=F-DAT,ZAIM-OS-FORMA=F-ZOF-NI
F	tobie	CASE=F-LOC,ZAIM-OS-FORMA=F-ZOF-NI
F	tobą	CASE=F-INSTR,ZAIM-OS-FORMA=F-ZOF-NI

# The negation before verbs, adjectives and adverbs (PoliMorf: a particle).
L	nie	NEG	
F	nie	*VARIANT=pref

# "należy" before an infinitive is a predicative ("należy zamknąć": one
# should close); PoliMorf has it only as a form of "należeć".
L	należy	PRED	VB-FORM=F-NNP-FORM,TENSE=F-PRESENT
F	należy	*VARIANT=pref

# Adverbial uses of words that PoliMorf has only as particles.
L	może	ADV	
F	może	GRADE=F-GR-REG
L	tylko	ADV	
F	tylko	GRADE=F-GR-REG
L	temu	ADV	
F	temu	GRADE=F-GR-REG
L	chyba	ADV	
F	chyba	GRADE=F-GR-REG
L	już	ADV	
F	już	GRADE=F-GR-REG
L	także	ADV	
F	także	GRADE=F-GR-REG
L	też	ADV	
F	też	GRADE=F-GR-REG

# The comparative of "bardzo" is "more" in English, not a grade of "very":
# the analytic comparative (bardziej zmęczony) as a word of its own.
L	bardziej	ADV	
F	bardziej	GRADE=F-GR-REG

# Quantity nouns used as adverbs of amount (mnóstwo ludzi).
L	mnóstwo	ADV	
F	mnóstwo	GRADE=F-GR-REG

# Uninflected possessives (jego dom, jej książki, ich dzieci).
L	jego	DET-INV	
F	jego	*VARIANT=pref
L	jej	DET-INV	
F	jej	*VARIANT=pref
L	ich	DET-INV	
F	ich	*VARIANT=pref

# Agglutinated forms of "być" (zrobiłe-m, gdzie-ś): after a consonant the
# forms in e-, after a vowel the bare ones (alternatives for generation).
L	em	AGLT	
F	em	PERSON=F-FIRST-P
F	eś	PERSON=F-SECOND-P
F	eśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	eście	PERSON=F-SECOND-P,NUMBER=F-PLURAL
F	m	PERSON=F-FIRST-P,*VARIANT=alt
F	ś	PERSON=F-SECOND-P,*VARIANT=alt
F	śmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL,*VARIANT=alt
F	ście	PERSON=F-SECOND-P,NUMBER=F-PLURAL,*VARIANT=alt

# "że" with the agglutinate (żeś to zrobił = że to zrobiłeś).
L	żem	CONTR	
F	żem	PERSON=F-FIRST-P
F	żeś	PERSON=F-SECOND-P
F	żeśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	żeście	PERSON=F-SECOND-P,NUMBER=F-PLURAL

# Complementisers with the conditional agglutinate (żebym, żebyś ...): forms
# of "żeby" person by person.
L	żebym	CONTR	
F	żebym	PERSON=F-FIRST-P
F	żebyś	PERSON=F-SECOND-P
F	żebyśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	żebyście	PERSON=F-SECOND-P,NUMBER=F-PLURAL
L	gdybym	CONTR	
F	gdybym	PERSON=F-FIRST-P
F	gdybyś	PERSON=F-SECOND-P
F	gdyby	PERSON=F-THIRD-P
F	gdybyśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	gdybyście	PERSON=F-SECOND-P,NUMBER=F-PLURAL
F	gdyby	PERSON=F-THIRD-P,NUMBER=F-PLURAL
L	bylebym	CONTR	
F	bylebym	PERSON=F-FIRST-P
F	bylebyś	PERSON=F-SECOND-P
F	byleby	PERSON=F-THIRD-P
F	bylebyśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	bylebyście	PERSON=F-SECOND-P,NUMBER=F-PLURAL
F	byleby	PERSON=F-THIRD-P,NUMBER=F-PLURAL
L	abym	CONTR	
F	abym	PERSON=F-FIRST-P
F	abyś	PERSON=F-SECOND-P
F	abyśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	abyście	PERSON=F-SECOND-P,NUMBER=F-PLURAL
L	jakbym	CONTR	
F	jakbym	PERSON=F-FIRST-P
F	jakbyś	PERSON=F-SECOND-P
F	jakbyśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	jakbyście	PERSON=F-SECOND-P,NUMBER=F-PLURAL

# The conditional auxiliary written apart from the verb (czy byś mógł, chcę,
# by przyszedł): every person, number and gender.
L	bym	BY	
F	bym	PERSON=F-FIRST-P,NUMBER=F-SING,GENDER=F-MASC
F	bym	PERSON=F-FIRST-P,NUMBER=F-SING,GENDER=F-FEM
F	bym	PERSON=F-FIRST-P,NUMBER=F-SING,GENDER=F-NEUT
F	byś	PERSON=F-SECOND-P,NUMBER=F-SING,GENDER=F-MASC
F	byś	PERSON=F-SECOND-P,NUMBER=F-SING,GENDER=F-FEM
F	byś	PERSON=F-SECOND-P,NUMBER=F-SING,GENDER=F-NEUT
F	by	PERSON=F-THIRD-P,NUMBER=F-SING,GENDER=F-MASC
F	by	PERSON=F-THIRD-P,NUMBER=F-SING,GENDER=F-FEM
F	by	PERSON=F-THIRD-P,NUMBER=F-SING,GENDER=F-NEUT
F	byśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL,GENDER=F-MOS
F	byśmy	PERSON=F-FIRST-P,NUMBER=F-PLURAL,GENDER=F-NMOS
F	byście	PERSON=F-SECOND-P,NUMBER=F-PLURAL,GENDER=F-MOS
F	byście	PERSON=F-SECOND-P,NUMBER=F-PLURAL,GENDER=F-NMOS
F	by	PERSON=F-THIRD-P,NUMBER=F-PLURAL,GENDER=F-MOS
F	by	PERSON=F-THIRD-P,NUMBER=F-PLURAL,GENDER=F-NMOS

# The future of "być" (będę, będziesz ...) under the made-up infinitive
# "będzieć", which only names the lexeme (generation asks for finite forms).
L	będzieć	BEDZIE	
F	będzieć	VB-FORM=F-INF-FORM
F	będę	VB-FORM=F-BASE-FORM,PERSON=F-FIRST-P,NUMBER=F-SING
F	będziesz	VB-FORM=F-BASE-FORM,PERSON=F-SECOND-P,NUMBER=F-SING
F	będzie	VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P,NUMBER=F-SING
F	będziemy	VB-FORM=F-BASE-FORM,PERSON=F-FIRST-P,NUMBER=F-PLURAL
F	będziecie	VB-FORM=F-BASE-FORM,PERSON=F-SECOND-P,NUMBER=F-PLURAL
F	będą	VB-FORM=F-BASE-FORM,PERSON=F-THIRD-P,NUMBER=F-PLURAL

# Complementisers and connectives written as one word in running text.
L	jakby	CONJ	*KIND=comp
F	jakby	*VARIANT=pref
L	czyli	CONJ	*KIND=conj
F	czyli	*VARIANT=pref
L	zaś	CONJ	*KIND=conj
F	zaś	*VARIANT=pref
L	dlatego	CONJ	*KIND=conj
F	dlatego	*VARIANT=pref
L	tak	CONJ	*KIND=conj
F	tak	*VARIANT=pref
L	gdy	CONJ	*KIND=comp
F	gdy	*VARIANT=pref

# "blisko" as a preposition with the genitive (blisko domu).
L	blisko	PREP	CASE=F-GEN
F	blisko	*VARIANT=pref

# The pronoun "to" in the oblique cases (o tym, co ...; PoliMorf has only to).
L	to	PRON	GENDER-LEX=F-NEUT
F	to	CASE=F-NOM
F	tego	CASE=F-GEN
F	temu	CASE=F-DAT
F	to	CASE=F-ACC
F	tym	CASE=F-INSTR
F	tym	CASE=F-LOC

# The capitalised polite "Pani" (letters, titles), like PoliMorf's Pan.
L	Pani	NOUN	GENDER-LEX=F-FEM,*KIND=proper
F	Pani	CASE=F-NOM
F	Pani	CASE=F-GEN
F	Pani	CASE=F-DAT
F	Panią	CASE=F-ACC
F	Panią	CASE=F-INSTR
F	Pani	CASE=F-LOC
F	Pani	CASE=F-VOC
F	Panie	CASE=F-NOM,NUMBER=F-PLURAL
F	Pań	CASE=F-GEN,NUMBER=F-PLURAL
F	Paniom	CASE=F-DAT,NUMBER=F-PLURAL
F	Panie	CASE=F-ACC,NUMBER=F-PLURAL
F	Paniami	CASE=F-INSTR,NUMBER=F-PLURAL
F	Paniach	CASE=F-LOC,NUMBER=F-PLURAL
F	Panie	CASE=F-VOC,NUMBER=F-PLURAL

# "nieparzysta" (an odd number, short for liczba nieparzysta) as a noun, the
# way PoliMorf keeps "prosta" (a straight line).
L	nieparzysta	NOUN	GENDER-LEX=F-FEM,*KIND=common
F	nieparzysta	CASE=F-NOM
F	nieparzystej	CASE=F-GEN
F	nieparzystej	CASE=F-DAT
F	nieparzystą	CASE=F-ACC
F	nieparzystą	CASE=F-INSTR
F	nieparzystej	CASE=F-LOC
F	nieparzysta	CASE=F-VOC
F	nieparzyste	CASE=F-NOM,NUMBER=F-PLURAL
F	nieparzystych	CASE=F-GEN,NUMBER=F-PLURAL
F	nieparzystym	CASE=F-DAT,NUMBER=F-PLURAL
F	nieparzyste	CASE=F-ACC,NUMBER=F-PLURAL
F	nieparzystymi	CASE=F-INSTR,NUMBER=F-PLURAL
F	nieparzystych	CASE=F-LOC,NUMBER=F-PLURAL
F	nieparzyste	CASE=F-VOC,NUMBER=F-PLURAL

# Currency, time-zone and unit symbols used as words.
L	USD	ABBR	
F	USD	*VARIANT=pref
L	EUR	ABBR	
F	EUR	*VARIANT=pref
L	GBP	ABBR	
F	GBP	*VARIANT=pref
L	PLN	ABBR	
F	PLN	*VARIANT=pref
L	CHF	ABBR	
F	CHF	*VARIANT=pref
L	JPY	ABBR	
F	JPY	*VARIANT=pref
L	CNY	ABBR	
F	CNY	*VARIANT=pref
L	RUB	ABBR	
F	RUB	*VARIANT=pref
L	CAD	ABBR	
F	CAD	*VARIANT=pref
L	AUD	ABBR	
F	AUD	*VARIANT=pref
L	SEK	ABBR	
F	SEK	*VARIANT=pref
L	NOK	ABBR	
F	NOK	*VARIANT=pref
L	DKK	ABBR	
F	DKK	*VARIANT=pref
L	CZK	ABBR	
F	CZK	*VARIANT=pref
L	HUF	ABBR	
F	HUF	*VARIANT=pref
L	UAH	ABBR	
F	UAH	*VARIANT=pref
L	INR	ABBR	
F	INR	*VARIANT=pref
L	BRL	ABBR	
F	BRL	*VARIANT=pref
L	UTC	ABBR	
F	UTC	*VARIANT=pref
L	GMT	ABBR	
F	GMT	*VARIANT=pref
L	CET	ABBR	
F	CET	*VARIANT=pref
L	CEST	ABBR	
F	CEST	*VARIANT=pref
L	EST	ABBR	
F	EST	*VARIANT=pref
L	PST	ABBR	
F	PST	*VARIANT=pref
L	h	ABBR	
F	h	*VARIANT=pref
L	min	ABBR	
F	min	*VARIANT=pref
L	s	ABBR	
F	s	*VARIANT=pref
L	ms	ABBR	
F	ms	*VARIANT=pref
L	km	ABBR	
F	km	*VARIANT=pref
L	m	ABBR	
F	m	*VARIANT=pref
L	cm	ABBR	
F	cm	*VARIANT=pref
L	mm	ABBR	
F	mm	*VARIANT=pref
L	dm	ABBR	
F	dm	*VARIANT=pref
L	kg	ABBR	
F	kg	*VARIANT=pref
L	g	ABBR	
F	g	*VARIANT=pref
L	mg	ABBR	
F	mg	*VARIANT=pref
L	t	ABBR	
F	t	*VARIANT=pref
L	l	ABBR	
F	l	*VARIANT=pref
L	ml	ABBR	
F	ml	*VARIANT=pref
L	ha	ABBR	
F	ha	*VARIANT=pref
L	kW	ABBR	
F	kW	*VARIANT=pref
L	MW	ABBR	
F	MW	*VARIANT=pref
L	GW	ABBR	
F	GW	*VARIANT=pref
L	kWh	ABBR	
F	kWh	*VARIANT=pref
L	V	ABBR	
F	V	*VARIANT=pref
L	W	ABBR	
F	W	*VARIANT=pref
L	Hz	ABBR	
F	Hz	*VARIANT=pref
L	kHz	ABBR	
F	kHz	*VARIANT=pref
L	MHz	ABBR	
F	MHz	*VARIANT=pref
L	GHz	ABBR	
F	GHz	*VARIANT=pref
L	dB	ABBR	
F	dB	*VARIANT=pref

# Roman numerals (centuries, monarchs, chapters): I to C and the hundreds to MMC.
L	I	ABBR	
F	I	*VARIANT=pref
L	II	ABBR	
F	II	*VARIANT=pref
L	III	ABBR	
F	III	*VARIANT=pref
L	IV	ABBR	
F	IV	*VARIANT=pref
L	V	ABBR	
F	V	*VARIANT=pref
L	VI	ABBR	
F	VI	*VARIANT=pref
L	VII	ABBR	
F	VII	*VARIANT=pref
L	VIII	ABBR	
F	VIII	*VARIANT=pref
L	IX	ABBR	
F	IX	*VARIANT=pref
L	X	ABBR	
F	X	*VARIANT=pref
L	XI	ABBR	
F	XI	*VARIANT=pref
L	XII	ABBR	
F	XII	*VARIANT=pref
L	XIII	ABBR	
F	XIII	*VARIANT=pref
L	XIV	ABBR	
F	XIV	*VARIANT=pref
L	XV	ABBR	
F	XV	*VARIANT=pref
L	XVI	ABBR	
F	XVI	*VARIANT=pref
L	XVII	ABBR	
F	XVII	*VARIANT=pref
L	XVIII	ABBR	
F	XVIII	*VARIANT=pref
L	XIX	ABBR	
F	XIX	*VARIANT=pref
L	XX	ABBR	
F	XX	*VARIANT=pref
L	XXI	ABBR	
F	XXI	*VARIANT=pref
L	XXII	ABBR	
F	XXII	*VARIANT=pref
L	XXIII	ABBR	
F	XXIII	*VARIANT=pref
L	XXIV	ABBR	
F	XXIV	*VARIANT=pref
L	XXV	ABBR	
F	XXV	*VARIANT=pref
L	XXVI	ABBR	
F	XXVI	*VARIANT=pref
L	XXVII	ABBR	
F	XXVII	*VARIANT=pref
L	XXVIII	ABBR	
F	XXVIII	*VARIANT=pref
L	XXIX	ABBR	
F	XXIX	*VARIANT=pref
L	XXX	ABBR	
F	XXX	*VARIANT=pref
L	XXXI	ABBR	
F	XXXI	*VARIANT=pref
L	XXXII	ABBR	
F	XXXII	*VARIANT=pref
L	XXXIII	ABBR	
F	XXXIII	*VARIANT=pref
L	XXXIV	ABBR	
F	XXXIV	*VARIANT=pref
L	XXXV	ABBR	
F	XXXV	*VARIANT=pref
L	XXXVI	ABBR	
F	XXXVI	*VARIANT=pref
L	XXXVII	ABBR	
F	XXXVII	*VARIANT=pref
L	XXXVIII	ABBR	
F	XXXVIII	*VARIANT=pref
L	XXXIX	ABBR	
F	XXXIX	*VARIANT=pref
L	XL	ABBR	
F	XL	*VARIANT=pref
L	XLI	ABBR	
F	XLI	*VARIANT=pref
L	XLII	ABBR	
F	XLII	*VARIANT=pref
L	XLIII	ABBR	
F	XLIII	*VARIANT=pref
L	XLIV	ABBR	
F	XLIV	*VARIANT=pref
L	XLV	ABBR	
F	XLV	*VARIANT=pref
L	XLVI	ABBR	
F	XLVI	*VARIANT=pref
L	XLVII	ABBR	
F	XLVII	*VARIANT=pref
L	XLVIII	ABBR	
F	XLVIII	*VARIANT=pref
L	XLIX	ABBR	
F	XLIX	*VARIANT=pref
L	L	ABBR	
F	L	*VARIANT=pref
L	LI	ABBR	
F	LI	*VARIANT=pref
L	LII	ABBR	
F	LII	*VARIANT=pref
L	LIII	ABBR	
F	LIII	*VARIANT=pref
L	LIV	ABBR	
F	LIV	*VARIANT=pref
L	LV	ABBR	
F	LV	*VARIANT=pref
L	LVI	ABBR	
F	LVI	*VARIANT=pref
L	LVII	ABBR	
F	LVII	*VARIANT=pref
L	LVIII	ABBR	
F	LVIII	*VARIANT=pref
L	LIX	ABBR	
F	LIX	*VARIANT=pref
L	LX	ABBR	
F	LX	*VARIANT=pref
L	LXI	ABBR	
F	LXI	*VARIANT=pref
L	LXII	ABBR	
F	LXII	*VARIANT=pref
L	LXIII	ABBR	
F	LXIII	*VARIANT=pref
L	LXIV	ABBR	
F	LXIV	*VARIANT=pref
L	LXV	ABBR	
F	LXV	*VARIANT=pref
L	LXVI	ABBR	
F	LXVI	*VARIANT=pref
L	LXVII	ABBR	
F	LXVII	*VARIANT=pref
L	LXVIII	ABBR	
F	LXVIII	*VARIANT=pref
L	LXIX	ABBR	
F	LXIX	*VARIANT=pref
L	LXX	ABBR	
F	LXX	*VARIANT=pref
L	LXXI	ABBR	
F	LXXI	*VARIANT=pref
L	LXXII	ABBR	
F	LXXII	*VARIANT=pref
L	LXXIII	ABBR	
F	LXXIII	*VARIANT=pref
L	LXXIV	ABBR	
F	LXXIV	*VARIANT=pref
L	LXXV	ABBR	
F	LXXV	*VARIANT=pref
L	LXXVI	ABBR	
F	LXXVI	*VARIANT=pref
L	LXXVII	ABBR	
F	LXXVII	*VARIANT=pref
L	LXXVIII	ABBR	
F	LXXVIII	*VARIANT=pref
L	LXXIX	ABBR	
F	LXXIX	*VARIANT=pref
L	LXXX	ABBR	
F	LXXX	*VARIANT=pref
L	LXXXI	ABBR	
F	LXXXI	*VARIANT=pref
L	LXXXII	ABBR	
F	LXXXII	*VARIANT=pref
L	LXXXIII	ABBR	
F	LXXXIII	*VARIANT=pref
L	LXXXIV	ABBR	
F	LXXXIV	*VARIANT=pref
L	LXXXV	ABBR	
F	LXXXV	*VARIANT=pref
L	LXXXVI	ABBR	
F	LXXXVI	*VARIANT=pref
L	LXXXVII	ABBR	
F	LXXXVII	*VARIANT=pref
L	LXXXVIII	ABBR	
F	LXXXVIII	*VARIANT=pref
L	LXXXIX	ABBR	
F	LXXXIX	*VARIANT=pref
L	XC	ABBR	
F	XC	*VARIANT=pref
L	XCI	ABBR	
F	XCI	*VARIANT=pref
L	XCII	ABBR	
F	XCII	*VARIANT=pref
L	XCIII	ABBR	
F	XCIII	*VARIANT=pref
L	XCIV	ABBR	
F	XCIV	*VARIANT=pref
L	XCV	ABBR	
F	XCV	*VARIANT=pref
L	XCVI	ABBR	
F	XCVI	*VARIANT=pref
L	XCVII	ABBR	
F	XCVII	*VARIANT=pref
L	XCVIII	ABBR	
F	XCVIII	*VARIANT=pref
L	XCIX	ABBR	
F	XCIX	*VARIANT=pref
L	C	ABBR	
F	C	*VARIANT=pref
L	CC	ABBR	
F	CC	*VARIANT=pref
L	CCC	ABBR	
F	CCC	*VARIANT=pref
L	CD	ABBR	
F	CD	*VARIANT=pref
L	D	ABBR	
F	D	*VARIANT=pref
L	DC	ABBR	
F	DC	*VARIANT=pref
L	DCC	ABBR	
F	DCC	*VARIANT=pref
L	DCCC	ABBR	
F	DCCC	*VARIANT=pref
L	CM	ABBR	
F	CM	*VARIANT=pref
L	M	ABBR	
F	M	*VARIANT=pref
L	MC	ABBR	
F	MC	*VARIANT=pref
L	MCC	ABBR	
F	MCC	*VARIANT=pref
L	MCCC	ABBR	
F	MCCC	*VARIANT=pref
L	MCD	ABBR	
F	MCD	*VARIANT=pref
L	MD	ABBR	
F	MD	*VARIANT=pref
L	MDC	ABBR	
F	MDC	*VARIANT=pref
L	MDCC	ABBR	
F	MDCC	*VARIANT=pref
L	MDCCC	ABBR	
F	MDCCC	*VARIANT=pref
L	MCM	ABBR	
F	MCM	*VARIANT=pref
L	MM	ABBR	
F	MM	*VARIANT=pref
L	MMC	ABBR	
F	MMC	*VARIANT=pref
