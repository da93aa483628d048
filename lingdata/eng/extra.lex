# Frequent English words that WordNet lacks and that need their own entries:
# abbreviations and units, ordinal endings written after digits (19th),
# particles of foreign names (da Vinci, de Gaulle), trade names written with
# a small first letter, informal contractions.
L	etc	ADV	
F	etc	GRADE=F-GR-REG
L	aka	ADV	
F	aka	GRADE=F-GR-REG
L	vs	PREP	
F	vs	
L	via	PREP	
F	via	
# ---- abbreviations and units
L	km	ACRONYM	
F	km	NUMBER=F-SING
L	kg	ACRONYM	
F	kg	NUMBER=F-SING
L	cm	ACRONYM	
F	cm	NUMBER=F-SING
L	mm	ACRONYM	
F	mm	NUMBER=F-SING
L	mg	ACRONYM	
F	mg	NUMBER=F-SING
L	ml	ACRONYM	
F	ml	NUMBER=F-SING
L	kW	ACRONYM	
F	kW	NUMBER=F-SING
L	kWh	ACRONYM	
F	kWh	NUMBER=F-SING
L	MW	ACRONYM	
F	MW	NUMBER=F-SING
L	GW	ACRONYM	
F	GW	NUMBER=F-SING
L	mph	ACRONYM	
F	mph	NUMBER=F-SING
L	kph	ACRONYM	
F	kph	NUMBER=F-SING
L	sq	ACRONYM	
F	sq	NUMBER=F-SING
L	ft	ACRONYM	
F	ft	NUMBER=F-SING
L	lb	ACRONYM	
F	lb	NUMBER=F-SING
L	lbs	ACRONYM	
F	lbs	NUMBER=F-SING
L	oz	ACRONYM	
F	oz	NUMBER=F-SING
L	hr	ACRONYM	
F	hr	NUMBER=F-SING
L	hrs	ACRONYM	
F	hrs	NUMBER=F-SING
L	min	ACRONYM	
F	min	NUMBER=F-SING
L	mins	ACRONYM	
F	mins	NUMBER=F-SING
L	sec	ACRONYM	
F	sec	NUMBER=F-SING
L	secs	ACRONYM	
F	secs	NUMBER=F-SING
L	yr	ACRONYM	
F	yr	NUMBER=F-SING
L	yrs	ACRONYM	
F	yrs	NUMBER=F-SING
L	approx	ACRONYM	
F	approx	NUMBER=F-SING
L	govt	ACRONYM	
F	govt	NUMBER=F-SING
L	dept	ACRONYM	
F	dept	NUMBER=F-SING
L	pp	ACRONYM	
F	pp	NUMBER=F-SING
L	vol	ACRONYM	
F	vol	NUMBER=F-SING
L	http	ACRONYM	
F	http	NUMBER=F-SING
L	https	ACRONYM	
F	https	NUMBER=F-SING
L	www	ACRONYM	
F	www	NUMBER=F-SING
L	com	ACRONYM	
F	com	NUMBER=F-SING
L	org	ACRONYM	
F	org	NUMBER=F-SING
L	plc	ACRONYM	
F	plc	NUMBER=F-SING
L	ltd	ACRONYM	
F	ltd	NUMBER=F-SING
L	inc	ACRONYM	
F	inc	NUMBER=F-SING
L	corp	ACRONYM	
F	corp	NUMBER=F-SING
L	co	ACRONYM	
F	co	NUMBER=F-SING
L	jr	ACRONYM	
F	jr	NUMBER=F-SING
L	sr	ACRONYM	
F	sr	NUMBER=F-SING
L	mr	ACRONYM	
F	mr	NUMBER=F-SING
L	mrs	ACRONYM	
F	mrs	NUMBER=F-SING
L	ms	ACRONYM	
F	ms	NUMBER=F-SING
L	dr	ACRONYM	
F	dr	NUMBER=F-SING
L	st	ACRONYM	
F	st	NUMBER=F-SING
L	mt	ACRONYM	
F	mt	NUMBER=F-SING
L	prof	ACRONYM	
F	prof	NUMBER=F-SING
L	lt	ACRONYM	
F	lt	NUMBER=F-SING
L	col	ACRONYM	
F	col	NUMBER=F-SING
L	sgt	ACRONYM	
F	sgt	NUMBER=F-SING
L	capt	ACRONYM	
F	capt	NUMBER=F-SING
L	rev	ACRONYM	
F	rev	NUMBER=F-SING
L	ave	ACRONYM	
F	ave	NUMBER=F-SING
L	rd	ACRONYM	
F	rd	NUMBER=F-SING
L	blvd	ACRONYM	
F	blvd	NUMBER=F-SING
L	fig	ACRONYM	
F	fig	NUMBER=F-SING
L	eg	ACRONYM	
F	eg	NUMBER=F-SING
L	ie	ACRONYM	
F	ie	NUMBER=F-SING
L	cf	ACRONYM	
F	cf	NUMBER=F-SING
L	ca	ACRONYM	
F	ca	NUMBER=F-SING
L	ph	ACRONYM	
F	ph	NUMBER=F-SING
L	pH	ACRONYM	
F	pH	NUMBER=F-SING
L	pm	ACRONYM	
F	pm	NUMBER=F-SING
L	GHz	ACRONYM	
F	GHz	NUMBER=F-SING
L	MHz	ACRONYM	
F	MHz	NUMBER=F-SING
L	Hz	ACRONYM	
F	Hz	NUMBER=F-SING
L	dB	ACRONYM	
F	dB	NUMBER=F-SING
L	mAh	ACRONYM	
F	mAh	NUMBER=F-SING
L	GB	ACRONYM	
F	GB	NUMBER=F-SING
L	MB	ACRONYM	
F	MB	NUMBER=F-SING
L	KB	ACRONYM	
F	KB	NUMBER=F-SING
L	TB	ACRONYM	
F	TB	NUMBER=F-SING
L	bn	ACRONYM	
F	bn	NUMBER=F-SING
L	mn	ACRONYM	
F	mn	NUMBER=F-SING
L	tbsp	ACRONYM	
F	tbsp	NUMBER=F-SING
L	tsp	ACRONYM	
F	tsp	NUMBER=F-SING
# ---- ordinal endings after digits (1st, 2nd, 3rd, 19th) and the plural of figures (1960s)
L	st	PART	
F	st	
L	nd	PART	
F	nd	
L	rd	PART	
F	rd	
L	th	PART	
F	th	
L	s	PART	
F	s	
# ---- particles of names
L	de	NAME	
F	de	NUMBER=F-SING
L	da	NAME	
F	da	NUMBER=F-SING
L	del	NAME	
F	del	NUMBER=F-SING
L	della	NAME	
F	della	NUMBER=F-SING
L	di	NAME	
F	di	NUMBER=F-SING
L	du	NAME	
F	du	NUMBER=F-SING
L	des	NAME	
F	des	NUMBER=F-SING
L	la	NAME	
F	la	NUMBER=F-SING
L	le	NAME	
F	le	NUMBER=F-SING
L	van	NAME	
F	van	NUMBER=F-SING
L	von	NAME	
F	von	NUMBER=F-SING
L	der	NAME	
F	der	NUMBER=F-SING
L	ter	NAME	
F	ter	NUMBER=F-SING
L	al	NAME	
F	al	NUMBER=F-SING
L	el	NAME	
F	el	NUMBER=F-SING
L	bin	NAME	
F	bin	NUMBER=F-SING
L	ibn	NAME	
F	ibn	NUMBER=F-SING
L	bint	NAME	
F	bint	NUMBER=F-SING
L	dos	NAME	
F	dos	NUMBER=F-SING
L	das	NAME	
F	das	NUMBER=F-SING
L	zu	NAME	
F	zu	NUMBER=F-SING
L	af	NAME	
F	af	NUMBER=F-SING
L	av	NAME	
F	av	NUMBER=F-SING
# ---- trade names with a small first letter
L	iPhone	NAME	
F	iPhone	NUMBER=F-SING
F	iPhones	NUMBER=F-PLURAL
L	iPad	NAME	
F	iPad	NUMBER=F-SING
F	iPads	NUMBER=F-PLURAL
L	iPod	NAME	
F	iPod	NUMBER=F-SING
F	iPods	NUMBER=F-PLURAL
L	iTunes	NAME	
F	iTunes	NUMBER=F-SING
F	iTuness	NUMBER=F-PLURAL
L	iMac	NAME	
F	iMac	NUMBER=F-SING
F	iMacs	NUMBER=F-PLURAL
L	iOS	NAME	
F	iOS	NUMBER=F-SING
F	iOSs	NUMBER=F-PLURAL
L	iCloud	NAME	
F	iCloud	NUMBER=F-SING
F	iClouds	NUMBER=F-PLURAL
L	eBay	NAME	
F	eBay	NUMBER=F-SING
F	eBays	NUMBER=F-PLURAL
L	macOS	NAME	
F	macOS	NUMBER=F-SING
F	macOSs	NUMBER=F-PLURAL
L	iPlayer	NAME	
F	iPlayer	NUMBER=F-SING
F	iPlayers	NUMBER=F-PLURAL
L	eBook	NAME	
F	eBook	NUMBER=F-SING
F	eBooks	NUMBER=F-PLURAL
# ---- informal contractions
L	ma'am	NOUN	
F	ma'am	NUMBER=F-SING
L	gonna	CONTR	NEG=F-NEG-N
F	gonna	
L	gotta	CONTR	NEG=F-NEG-N
F	gotta	
L	wanna	CONTR	NEG=F-NEG-N
F	wanna	
L	gimme	CONTR	NEG=F-NEG-N
F	gimme	
L	lemme	CONTR	NEG=F-NEG-N
F	lemme	
L	kinda	CONTR	NEG=F-NEG-N
F	kinda	
L	sorta	CONTR	NEG=F-NEG-N
F	sorta	
L	outta	CONTR	NEG=F-NEG-N
F	outta	
L	y'know	CONTR	NEG=F-NEG-N
F	y'know	
L	c'mon	CONTR	NEG=F-NEG-N
F	c'mon	
L	because	CONJ	*CONJKIND=sub
F	'cause	*VARIANT=alt
F	cos	*VARIANT=alt

# ---- the hydrogen bomb also as a name: the article rule gives it "an"
L	H-bomb	NAME	
F	H-bomb	NUMBER=F-SING
F	H-bombs	NUMBER=F-PLURAL

# ---- nouns used in the singular only; their plural spelling is another noun's
L	leave	NOUN	
F	leave	NUMBER=F-SING

# ---- hyphenated adjectives that WordNet writes without the hyphen only
L	second-hand	ADJ	
F	second-hand	GRADE=F-GR-REG

# ---- non- words whose Polish is one word or a fixed phrase; split, the
# negation would take the place of the head's case ending
L	non-smoker	NOUN	
F	non-smoker	NUMBER=F-SING
F	non-smokers	NUMBER=F-PLURAL
L	non-alcoholic	ADJ	
F	non-alcoholic	GRADE=F-GR-REG

# ---- words the rules name by ident that no source gives in that class
# "either" beside the other determining adjectives (every, each, neither)
L	either	ADJ	
F	either	GRADE=F-GR-REG
# Lemmas of several words: the tokens never make them, the phrase data does;
# the rules name them beside their one-word alternatives.
L	no one	PRON	NUMBER=F-SING,WH=F-WH-N
F	no one	CASE=F-NOM
F	no one	CASE=F-ACC
L	as soon as	CONJ	*CONJKIND=sub
F	as soon as	
L	per cent	NOUN	
F	per cent	NUMBER=F-SING
