// Public holidays of 96 countries, one line per holiday, in the compact form
// that page/holidays/catalogue.js expands and tools/holidays_check.cpp checks
// (see data/README.md for the notation and the sources).
export default String.raw`
@ 🇦🇺|Australia
F 1/1 sub=we+hol | New Year's Day
F 1/26 next | Australia Day
GF | Good Friday
E 1 | Easter Monday
F 4/25 | Anzac Day
N 2 1 6 | King's Birthday
F 12/25 sub=we+hol | Christmas Day
F 12/26 sub=we+hol | Boxing Day
E -1 | Easter Saturday
E 0 | Easter Sunday
@ 🇦🇹|Austria
F 1/1 | New Year's Day
F 1/6 | Epiphany
GF | Good Friday
E 1 | Easter Monday
F 5/1 | Labour Day
E 39 | Ascension Day
E 50 | Whit Monday
E 60 | Corpus Christi
F 8/15 | Assumption Day
F 10/26 | National Day
F 11/1 | All Saints' Day
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
@ 🇧🇪|Belgium
F 1/1 | New Year's Day
E 1 | Easter Monday
F 5/1 | Labour Day
E 39 | Ascension Day
E 50 | Whit Monday
F 7/21 | National Day
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 11/11 | Armistice Day
F 12/25 | Christmas Day
@ 🇧🇷|Brazil
F 1/1 | New Year's Day
GF | Good Friday
F 4/21 | Tiradentes Day
F 5/1 | Labour Day
E 60 | Corpus Christi
F 9/7 | Independence Day
F 10/12 | Our Lady of Aparecida
F 11/2 | All Souls' Day
F 11/15 | Republic Proclamation Day
F 11/20 | Black Consciousness Day
F 12/25 | Christmas Day
@ 🇨🇦|Canada
F 1/1 | New Year's Day
GF | Good Friday
E 1 opt | Easter Monday
C 1 5/24 before | Victoria Day
F 7/1 sun | Canada Day
N 1 1 9 | Labour Day
F 9/30 | National Day for Truth and Reconciliation
N 2 1 10 | Thanksgiving Day
F 11/11 | Remembrance Day
F 12/25 | Christmas Day
F 12/26 | Boxing Day
@ 🇨🇳|China
F 1/1 | New Year's Day
K 8 1/1 -1 | Spring Festival Eve
K 8 1/1 | Spring Festival
K 8 1/2 | Spring Festival (second day)
F 3/8 | International Women's Day (half day for women)
S 8 15 | Qingming Festival
F 5/1 | Labour Day
F 5/4 | Youth Day (half day for young people)
K 8 5/5 | Dragon Boat Festival
F 6/1 | Children's Day (for children under 14)
F 8/1 | Army Day (for active servicemen)
K 8 8/15 | Mid-Autumn Festival
F 10/1 | National Day
F 10/2 | National Day (second day)
F 10/3 | National Day (third day)
@ 🇩🇰|Denmark
F 1/1 | New Year's Day
E -3 | Maundy Thursday
GF | Good Friday
E 0 | Easter Sunday
E 1 | Easter Monday
E 39 | Ascension Day
E 49 | Whit Sunday
E 50 | Whit Monday
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
@ 🇪🇬|Egypt
F 1/7 | Coptic Christmas
F 1/25 | Revolution Day and National Police Day
I 10/1 | Eid al-Fitr
I 10/2 | Eid al-Fitr (second day)
I 10/3 | Eid al-Fitr (third day)
O 1 | Sham El-Nessim
F 4/25 | Sinai Liberation Day
F 5/1 | Labour Day
I 12/10 | Eid al-Adha
I 12/11 | Eid al-Adha (second day)
I 12/12 | Eid al-Adha (third day)
I 12/13 | Eid al-Adha (fourth day)
I 1/1 | Islamic New Year
F 6/30 | June 30 Revolution Day
F 7/23 | Revolution Day
I 3/12 | Prophet's Birthday
F 10/6 | Armed Forces Day
@ 🇫🇮|Finland
F 1/1 | New Year's Day
F 1/6 | Epiphany
GF | Good Friday
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | May Day
E 39 | Ascension Day
E 49 | Whit Sunday
C 5 6/19 after | Midsummer Eve
C 6 6/20 after | Midsummer Day
C 6 10/31 after | All Saints' Day
F 12/6 | Independence Day
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
@ 🇫🇷|France
F 1/1 | New Year's Day
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/8 | Victory in Europe Day
E 39 | Ascension Day
E 50 | Whit Monday
F 7/14 | Bastille Day
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 11/11 | Armistice Day
F 12/25 | Christmas Day
@ 🇩🇪|Germany
F 1/1 | New Year's Day
GF | Good Friday
E 1 | Easter Monday
F 5/1 | Labour Day
E 39 | Ascension Day
E 50 | Whit Monday
F 10/3 | German Unity Day
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
@ 🇬🇷|Greece
F 1/1 | New Year's Day
F 1/6 | Epiphany
O -48 | Clean Monday
F 3/25 | Independence Day
O -2 | Good Friday
O 1 | Easter Monday
F 5/1 | Labour Day
O 50 | Whit Monday
F 8/15 | Assumption Day
F 10/28 | Ochi Day
F 12/25 | Christmas Day
F 12/26 | Synaxis of the Mother of God
O 0 | Orthodox Easter Sunday
O 49 | Orthodox Pentecost
@ 🇭🇺|Hungary
F 1/1 | New Year's Day
F 3/15 | National Day
GF | Good Friday
E 1 | Easter Monday
F 5/1 | Labour Day
E 50 | Whit Monday
F 8/20 | St. Stephen's Day
F 10/23 | Republic Day
F 11/1 | All Saints' Day
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
E 0 | Easter Sunday
E 49 | Whit Sunday
@ 🇮🇳|India
F 1/26 | Republic Day
F 8/15 | Independence Day
F 10/2 | Gandhi Jayanti
GF | Good Friday
F 4/14 | Ambedkar Jayanti
F 12/25 | Christmas Day
M 5.5 new 7 -1 | Diwali
@ 🇮🇩|Indonesia
F 1/1 | New Year's Day
I 7/27 | Isra and Mi'raj
K 7 1/1 | Chinese New Year
I 10/1 | Eid al-Fitr
I 10/2 | Eid al-Fitr (second day)
GF | Good Friday
F 5/1 | Labour Day
K 7 4/full | Vesak Day
E 39 | Ascension of Jesus Christ
F 6/1 | Pancasila Day
I 12/10 | Eid al-Adha
I 1/1 | Islamic New Year
F 8/17 | Independence Day
I 3/12 | Prophet's Birthday
F 12/25 | Christmas Day
@ 🇮🇪|Ireland
F 1/1 sub=we+hol | New Year's Day
GF | Good Friday
F 3/17 sub=we+hol | St. Patrick's Day
E 1 | Easter Monday
N 1 1 5 | May Day
N 1 1 6 | June Bank Holiday
N 1 1 8 | August Bank Holiday
N -1 1 10 | October Bank Holiday
F 12/25 sub=we+hol | Christmas Day
F 12/26 sub=we+hol | St. Stephen's Day
C 1 2/1 after | St. Brigid's Day
@ 🇮🇱|Israel
H 15 Nisan | Passover
H 21 Nisan | Seventh Day of Passover
H 5 Iyyar | Independence Day
H 6 Sivan | Shavuot
H 1 Tishrei | Rosh Hashanah (Talvo)
H 2 Tishrei | Rosh Hashanah (second day)
H 10 Tishrei | Yom Kippur
H 15 Tishrei | Sukkot
H 22 Tishrei | Simchat Torah
@ 🇮🇹|Italy
F 1/1 | New Year's Day
F 1/6 | Epiphany
E 1 | Easter Monday
F 4/25 | Liberation Day
F 5/1 | Labour Day
F 6/2 | Republic Day
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
E 0 | Easter Sunday
F 10/4 from=2026 | St. Francis of Assisi Day
@ 🇯🇵|Japan
F 1/1 sub=sun | New Year's Day
N 2 1 1 | Coming of Age Day
F 2/11 sub=sun | National Foundation Day
F 2/23 sub=sun | Emperor's Birthday
S 9 0 sub=sun | Vernal Equinox Day
F 4/29 sub=sun | Showa Day
F 5/3 sub=sun | Constitution Memorial Day
F 5/4 sub=sun | Greenery Day
F 5/5 sub=sun | Children's Day
N 3 1 7 | Marine Day
F 8/11 sub=sun | Mountain Day
N 3 1 9 | Respect for the Aged Day
S 9 180 sub=sun | Autumnal Equinox Day
N 2 1 10 | Sports Day
F 11/3 sub=sun | Culture Day
F 11/23 sub=sun | Labour Thanksgiving Day
@ 🇯🇴|Jordan
F 1/1 | New Year's Day
F 5/1 | Labour Day
F 5/25 | Independence Day
F 12/25 | Christmas Day
F 6/9 | King's Accession Day
@ 🇰🇷|South Korea
F 1/1 | New Year's Day
K 9 1/1 -1 sub=sun+hol | Seollal (eve)
K 9 1/1 sub=sun+hol | Seollal
K 9 1/2 sub=sun+hol | Seollal (second day)
F 3/1 sub=we+hol | Independence Movement Day
F 5/5 sub=we+hol | Children's Day
K 9 4/8 sub=we+hol | Buddha's Birthday
F 6/6 | Memorial Day
F 7/17 from=2026 sub=we+hol | Constitution Day
F 8/15 sub=we+hol | Liberation Day
K 9 8/14 sub=sun+hol | Chuseok (eve)
K 9 8/15 sub=sun+hol | Chuseok
K 9 8/16 sub=sun+hol | Chuseok (third day)
F 10/3 sub=we+hol | National Foundation Day
F 10/9 sub=we+hol | Hangul Day
F 12/25 sub=we+hol | Christmas Day
@ 🇲🇽|Mexico
F 1/1 | New Year's Day
N 1 1 2 | Constitution Day
N 3 1 3 | Benito Juárez's Birthday
F 5/1 | Labour Day
F 9/16 | Independence Day
N 3 1 11 | Revolution Day
F 12/25 | Christmas Day
@ 🇳🇱|Netherlands
F 1/1 | New Year's Day
GF | Good Friday
E 1 | Easter Monday
F 4/27 | King's Day
F 5/5 | Liberation Day
E 39 | Ascension Day
E 50 | Whit Monday
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
E 0 | Easter Sunday
E 49 | Whit Sunday
@ 🇳🇿|New Zealand
F 1/1 sub=we+hol | New Year's Day
F 1/2 sub=we+hol | Day after New Year's Day
F 2/6 sub=we+hol | Waitangi Day
GF | Good Friday
E 1 | Easter Monday
F 4/25 sub=we+hol | Anzac Day
N 1 1 6 | King's Birthday
N 4 1 10 | Labour Day
F 12/25 sub=we+hol | Christmas Day
F 12/26 sub=we+hol | Boxing Day
E 0 | Easter Sunday
@ 🇳🇴|Norway
F 1/1 | New Year's Day
E -3 | Maundy Thursday
GF | Good Friday
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/17 | Constitution Day
E 39 | Ascension Day
E 50 | Whit Monday
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
E 49 | Whit Sunday
@ 🇵🇰|Pakistan
F 2/5 | Kashmir Solidarity Day
F 3/23 | Pakistan Day
F 5/1 | Labour Day
F 8/14 | Independence Day
F 11/9 | Iqbal Day
F 12/25 | Quaid-e-Azam Day
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 1/9 | Ashura (9 Muharram)
I 1/10 | Ashura
I 3/12 | Prophet's Birthday
F 5/28 from=2024 | Youm-e-Takbeer
@ 🇵🇭|Philippines
F 1/1 | New Year's Day
E -3 | Maundy Thursday
GF | Good Friday
F 4/9 | Day of Valor
F 5/1 | Labour Day
F 6/12 | Independence Day
N -1 1 8 | National Heroes Day
F 11/30 | Bonifacio Day
F 12/25 | Christmas Day
F 12/30 | Rizal Day
I 10/1 | Eid al-Fitr
I 12/10 | Eid al-Adha
E 0 | Easter Sunday
@ 🇵🇱|Poland
F 1/1 | New Year's Day
F 1/6 | Epiphany
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/3 | Constitution Day
E 60 | Corpus Christi
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 11/11 | Independence Day
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
E 49 | Whit Sunday
F 12/24 from=2025 | Christmas Eve
@ 🇵🇹|Portugal
F 1/1 | New Year's Day
GF | Good Friday
E 0 | Easter Sunday
F 4/25 | Freedom Day
F 5/1 | Labour Day
E 60 | Corpus Christi
F 6/10 | Portugal Day
F 8/15 | Assumption Day
F 10/5 | Republic Day
F 11/1 | All Saints' Day
F 12/1 | Restoration of Independence
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
@ 🇷🇴|Romania
F 1/1 | New Year's Day
F 1/24 | Union Day
O -2 | Good Friday
O 1 | Easter Monday
F 5/1 | Labour Day
F 6/1 | Children's Day
O 50 | Whit Monday
F 8/15 | Assumption Day
F 11/30 | St. Andrew's Day
F 12/1 | National Day
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
F 1/2 | New Year (second day)
F 1/6 | Epiphany
F 1/7 | St. John the Baptist
O 0 | Orthodox Easter Sunday
O 49 | Orthodox Pentecost
@ 🇷🇺|Russia
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/7 | Orthodox Christmas
F 2/23 | Defender of the Fatherland Day
F 3/8 | International Women's Day
F 5/1 | Spring and Labour Day
F 5/9 | Victory Day
F 6/12 | Russia Day
F 11/4 | Unity Day
F 1/3 | New Year Holiday (3 January)
F 1/4 | New Year Holiday (4 January)
F 1/5 | New Year Holiday (5 January)
F 1/6 | New Year Holiday (6 January)
F 1/8 | New Year Holiday (8 January)
@ 🇸🇦|Saudi Arabia
F 2/22 | Founding Day
F 9/23 | National Day
I 9/30 | Eid al-Fitr holiday
I 9/30 +1 | Eid al-Fitr holiday (second day)
I 9/30 +2 | Eid al-Fitr holiday (third day)
I 9/30 +3 | Eid al-Fitr holiday (fourth day)
I 12/9 | Arafat Day
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
@ 🇿🇦|South Africa
F 1/1 sub=sun+hol | New Year's Day
F 3/21 sub=sun+hol | Human Rights Day
GF | Good Friday
E 1 | Family Day
F 4/27 sub=sun+hol | Freedom Day
F 5/1 sub=sun+hol | Workers' Day
F 6/16 sub=sun+hol | Youth Day
F 8/9 sub=sun+hol | National Women's Day
F 9/24 sub=sun+hol | Heritage Day
F 12/16 sub=sun+hol | Day of Reconciliation
F 12/25 sub=sun+hol | Christmas Day
F 12/26 sub=sun+hol | Day of Goodwill
@ 🇪🇸|Spain
F 1/1 | New Year's Day
F 1/6 | Epiphany
GF | Good Friday
F 5/1 | Labour Day
F 8/15 | Assumption Day
F 10/12 | National Day
F 11/1 | All Saints' Day
F 12/6 | Constitution Day
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
@ 🇸🇪|Sweden
F 1/1 | New Year's Day
F 1/6 | Epiphany
GF | Good Friday
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | May Day
E 39 | Ascension Day
F 6/6 | National Day
E 49 | Whit Sunday
C 6 6/20 after | Midsummer Day
C 6 10/31 after | All Saints' Day
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
@ 🇨🇭|Switzerland
F 1/1 | New Year's Day
F 1/2 | Berchtold's Day
GF | Good Friday
E 1 | Easter Monday
E 39 | Ascension Day
E 50 | Whit Monday
F 8/1 | Swiss National Day
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
E 0 | Easter Sunday
E 49 | Whit Sunday
N 3 0 9 | Federal Day of Thanksgiving, Repentance and Prayer
@ 🇹🇷|Turkey
F 1/1 | New Year's Day
F 4/23 | National Sovereignty and Children's Day
F 5/1 | Labour and Solidarity Day
F 5/19 | Commemoration of Atatürk, Youth and Sports Day
F 7/15 | Democracy and National Unity Day
F 8/30 | Victory Day
F 10/29 | Republic Day
I 10/1 -1 | Eid al-Fitr Eve (afternoon)
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 12/10 -1 | Eid al-Adha Eve (afternoon)
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 12/10 +3 | Eid al-Adha (fourth day)
@ 🇺🇦|Ukraine
F 1/1 | New Year's Day
F 3/8 | International Women's Day
O 0 | Easter
F 5/1 | Labour Day
F 5/8 | Day of Remembrance and Victory
O 49 | Trinity Sunday
F 6/28 | Constitution Day
F 7/15 | Statehood Day
F 8/24 | Independence Day
F 10/1 | Defenders Day
F 12/25 | Christmas Day
F 1/7 | Orthodox Christmas
@ 🇦🇪|UAE
F 1/1 | New Year's Day
F 12/1 | Commemoration Day
F 12/2 | National Day
F 12/3 | National Day Holiday
I 7/27 | Isra and Mi'raj
I 9/1 | First day of Ramadan
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
@ 🇬🇧|United Kingdom
F 1/1 sub=we+hol | New Year's Day
GF | Good Friday
E 1 | Easter Monday
N 1 1 5 | Early May Bank Holiday
N -1 1 5 | Spring Bank Holiday
N -1 1 8 | Summer Bank Holiday
F 12/25 sub=we+hol | Christmas Day
F 12/26 sub=we+hol | Boxing Day
@ 🇺🇸|United States
F 1/1 sub=near | New Year's Day
N 3 1 1 | Martin Luther King Jr. Day
N 3 1 2 | Presidents' Day
N -1 1 5 | Memorial Day
F 6/19 sub=near | Juneteenth
F 7/4 sub=near | Independence Day
N 1 1 9 | Labor Day
N 2 1 10 | Columbus Day
F 11/11 sub=near | Veterans Day
N 4 4 11 | Thanksgiving Day
F 12/25 sub=near | Christmas Day
@ 🇦🇫|Afghanistan
F 2/15 | Liberation Day
F 4/28 | Victory Day
F 8/19 | Independence Day
F 8/31 | Withdrawal Day
@ 🇦🇱|Albania
F 1/1 sub=we+hol | New Year's Day
F 1/2 sub=we+hol | New Year Holiday
F 3/14 sub=we+hol | Summer Day
F 3/22 sub=we+hol | Nowruz
E 0 | Catholic Easter
O 0 | Orthodox Easter
F 5/1 | Labour Day
F 10/19 sub=we+hol | Mother Teresa Day
F 11/28 | Independence Day
F 11/29 sub=we+hol | Liberation Day
F 12/8 sub=we+hol | National Youth Day
F 12/25 sub=we+hol | Christmas Day
I 10/1 sub=we+hol | Eid al-Fitr
I 12/10 sub=we+hol | Eid al-Adha
E 1 | Catholic Easter Monday
O 1 | Orthodox Easter Monday
@ 🇩🇿|Algeria
F 1/1 | New Year's Day
F 1/12 | Amazigh New Year
F 5/1 | Labour Day
F 7/5 | Independence Day
F 11/1 | Revolution Day
I 10/1 | Eid al-Fitr
I 12/10 | Eid al-Adha
I 1/1 | Islamic New Year
I 1/10 | Ashura
I 3/12 | Prophet's Birthday
@ 🇦🇷|Argentina
F 1/1 | New Year's Day
E -48 | Carnival Monday
E -47 | Carnival Tuesday
F 3/24 | Day of Remembrance for Truth and Justice
F 4/2 | Malvinas Day
GF | Good Friday
F 5/1 | Labour Day
F 5/25 | May Revolution Day
F 6/17 mon=wed | Güemes Day
F 6/20 | Flag Day
F 7/9 | Independence Day
F 8/17 mon=wed | San Martín Day
F 10/12 mon=wed | Day of Respect for Cultural Diversity
F 11/20 mon=wed | National Sovereignty Day
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
@ 🇦🇲|Armenia
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/6 | Christmas and Epiphany
F 1/28 | Army Day
F 3/8 | International Women's Day
F 4/24 | Genocide Remembrance Day
F 5/1 | Labour Day
F 5/9 | Victory and Peace Day
F 5/28 | Republic Day
F 7/5 | Constitution Day
F 9/21 | Independence Day
F 12/31 | New Year's Eve
F 1/3 | New Year and Christmas Holidays (3 January)
F 1/4 | New Year and Christmas Holidays (4 January)
F 1/5 | New Year and Christmas Holidays (5 January)
@ 🇦🇿|Azerbaijan
F 1/1 sub=we+hol | New Year's Day
F 1/2 sub=we+hol | New Year Holiday
F 3/8 sub=we+hol | International Women's Day
F 3/20 | Novruz
F 3/21 sub=we+hol | Novruz (second day)
F 5/9 sub=we+hol | Victory Day over Fascism
F 5/28 sub=we+hol | Independence Day
F 6/15 sub=we+hol | National Salvation Day
F 6/26 sub=we+hol | Armed Forces Day
F 11/8 sub=we+hol | Victory Day
F 11/9 | Flag Day
F 12/31 | Solidarity Day of World Azerbaijanis
I 10/1 sub=we+hol | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 12/10 sub=we+hol | Eid al-Adha
I 12/10 +1 sub=we+hol | Eid al-Adha (second day)
F 11/12 sub=we+hol | Constitution Day
F 11/17 | National Revival Day
F 10/18 sub=we+hol | Independence Restoration Day
@ 🇧🇩|Bangladesh
F 2/21 | Language Martyrs' Day
F 3/17 | Sheikh Mujibur Rahman's Birthday
F 3/26 | Independence Day
F 4/14 | Bengali New Year
F 5/1 | May Day
F 8/15 | National Mourning Day
F 12/16 | Victory Day
F 12/25 | Christmas Day
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 1/10 | Ashura
I 3/12 | Prophet's Birthday
@ 🇧🇾|Belarus
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/7 | Orthodox Christmas
F 3/8 | International Women's Day
O 9 | Radunitsa
F 5/1 | Labour Day
F 5/9 | Victory Day
F 7/3 | Independence Day
F 11/7 | October Revolution Day
F 12/25 | Catholic Christmas
@ 🇧🇴|Bolivia
F 1/1 | New Year's Day
F 1/22 | Plurinational State Day
E -48 | Carnival Monday
E -47 | Carnival Tuesday
GF | Good Friday
F 5/1 | Labour Day
E 60 | Corpus Christi
F 6/21 sub=sun | Aymara New Year
F 8/6 | Independence Day
F 12/25 | Christmas Day
F 11/2 | All Souls' Day
@ 🇧🇦|Bosnia and Herzegovina
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/7 | Orthodox Christmas
F 3/1 | Independence Day
F 5/1 | Labour Day
F 5/2 sub=sun | Labour Day (second day)
F 5/9 | Victory Day
F 11/25 | Statehood Day
F 12/25 | Catholic Christmas
E 1 | Easter Monday
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 12/10 +3 | Eid al-Adha (fourth day)
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
F 1/6 | Epiphany (Catholic)
F 1/14 | Orthodox New Year
E 0 | Easter Sunday (Catholic)
O 0 | Easter Sunday (Orthodox)
E 60 | Corpus Christi
F 8/15 | Assumption (Catholic)
F 8/28 | Dormition (Orthodox)
F 11/1 | All Saints' Day
F 11/2 | All Souls' Day
F 12/26 | St. Stephen's Day
@ 🇧🇬|Bulgaria
F 1/1 | New Year's Day
F 3/3 | Liberation Day
O -2 | Good Friday
O -1 | Holy Saturday
O 0 | Easter
O 1 | Easter Monday
F 5/1 | Labour Day
F 5/6 | St. George's Day
F 5/24 | Day of Slavonic Alphabet and Culture
F 9/6 | Unification Day
F 9/22 | Independence Day
F 11/1 | Day of the National Awakeners
F 12/24 | Christmas Eve
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
@ 🇰🇭|Cambodia
F 1/1 | New Year's Day
F 1/7 | Victory over Genocide Day
F 3/8 | International Women's Day
F 4/14 | Khmer New Year
F 4/15 | Khmer New Year (second day)
F 4/16 | Khmer New Year (third day)
F 5/1 | Labour Day
F 5/14 | King's Birthday
F 6/18 | Queen Mother's Birthday
F 9/24 | Constitution Day
F 10/15 | King Father's Commemoration Day
F 11/9 | Independence Day
@ 🇨🇱|Chile
F 1/1 | New Year's Day
GF | Good Friday
E -1 | Holy Saturday
F 5/1 | Labour Day
F 5/21 | Navy Day
S -4 90 | National Day of Indigenous Peoples
F 6/29 mon=thu | St. Peter and St. Paul
F 7/16 | Our Lady of Mount Carmel
F 8/15 | Assumption Day
F 9/18 | Independence Day
F 9/19 | Army Day
F 10/12 mon=thu | Meeting of Two Worlds Day
F 11/1 | All Saints' Day
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
F 10/31 | Reformation Day
E 0 | Easter Sunday
@ 🇨🇴|Colombia
F 1/1 | New Year's Day
C 1 1/6 after | Epiphany
C 1 3/19 after | St. Joseph's Day
E -3 | Maundy Thursday
GF | Good Friday
F 5/1 | Labour Day
E 43 | Ascension Day
E 64 | Corpus Christi
C 1 6/29 after | St. Peter and St. Paul
F 7/20 | Independence Day
F 8/7 | Battle of Boyacá
C 1 8/15 after | Assumption Day
C 1 10/12 after | Columbus Day
C 1 11/1 after | All Saints' Day
C 1 11/11 after | Independence of Cartagena
F 12/8 | Immaculate Conception
F 12/25 | Christmas Day
E 0 | Easter Sunday
E 71 | Sacred Heart
@ 🇭🇷|Croatia
F 1/1 | New Year's Day
F 1/6 | Epiphany
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/30 | Statehood Day
E 60 | Corpus Christi
F 6/22 | Anti-Fascist Struggle Day
F 8/5 | Victory and Homeland Thanksgiving Day
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 11/18 | Remembrance Day
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
@ 🇨🇿|Czech Republic
F 1/1 | New Year's Day
GF | Good Friday
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/8 | Liberation Day
F 7/5 | St. Cyril and Methodius Day
F 7/6 | Jan Hus Day
F 9/28 | St. Wenceslas Day
F 10/28 | Independence Day
F 11/17 | Struggle for Freedom and Democracy Day
F 12/24 | Christmas Eve
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
@ 🇪🇨|Ecuador
F 1/1 | New Year's Day
E -48 | Carnival Monday
E -47 | Carnival Tuesday
GF | Good Friday
F 5/1 | Labour Day
F 5/24 | Battle of Pichincha
F 8/10 | First Cry of Independence
F 10/9 | Independence of Guayaquil
F 11/2 | All Souls' Day
F 11/3 | Independence of Cuenca
F 12/25 | Christmas Day
@ 🇪🇹|Ethiopia
F 1/7 | Ethiopian Christmas
F 1/19 | Epiphany
F 3/2 | Victory of Adwa
O -2 | Good Friday
O 0 | Easter
F 5/1 | Labour Day
F 5/5 | Patriots' Victory Day
F 5/28 | Derg Downfall Day
F 9/11 | Ethiopian New Year
F 9/27 | Finding of the True Cross
I 9/1 | First day of Ramadan
I 10/1 | Eid al-Fitr
I 12/10 | Eid al-Adha
I 3/12 | Prophet's Birthday
@ 🇬🇭|Ghana
F 1/1 sub=we+hol | New Year's Day
F 1/7 | Constitution Day
F 3/6 sub=we+hol | Independence Day
GF | Good Friday
E 1 | Easter Monday
F 5/1 sub=we+hol | May Day
F 8/4 sub=we+hol | Founders' Day
F 9/21 sub=we+hol | Kwame Nkrumah Memorial Day
N 1 5 12 | Farmers' Day
F 12/25 sub=we+hol | Christmas Day
F 12/26 sub=we+hol | Boxing Day
I 10/1 sub=we+hol | Eid al-Fitr
I 12/10 sub=we+hol | Eid al-Adha
@ 🇬🇪|Georgia
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/7 | Orthodox Christmas
F 1/19 | Epiphany
F 3/3 | Mother's Day
F 3/8 | International Women's Day
F 4/9 | National Unity Day
O -2 | Good Friday
O 0 | Easter
O 1 | Easter Monday
F 5/9 | Victory Day
F 5/12 | St. Andrew's Day
F 5/26 | Independence Day
F 8/28 | Assumption Day
O -1 | Holy Saturday
F 10/14 | Svetitskhovloba
F 11/23 | St. George's Day
@ 🇮🇷|Iran
P 11/22 | Islamic Revolution Day
P 12/29 | Oil Nationalization Day
P 1/1 | Nowruz
P 1/2 | Nowruz (second day)
P 1/3 | Nowruz (third day)
P 1/4 | Nowruz (fourth day)
P 1/12 | Islamic Republic Day
P 1/13 | Nature Day
P 3/14 | Death of Imam Khomeini
P 3/15 | Revolt of 15 Khordad
I 7/13 | Birthday of Imam Ali
I 7/27 | Mab'ath (the Prophet's Mission)
I 8/15 | Birthday of Imam Mahdi
I 9/21 | Martyrdom of Imam Ali
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/25 | Martyrdom of Imam Ja'far al-Sadiq
I 12/10 | Eid al-Adha
I 12/18 | Eid al-Ghadir
I 1/9 | Tasua
I 1/10 | Ashura
I 2/20 | Arbaeen
I 2/28 | Demise of the Prophet and Martyrdom of Imam Hasan
I 2/30 | Martyrdom of Imam Reza
I 3/8 | Martyrdom of Imam Hasan al-Askari
I 3/17 | Birthday of the Prophet and Imam Ja'far al-Sadiq
I 6/3 | Martyrdom of Fatima al-Zahra
@ 🇮🇶|Iraq
F 1/1 | New Year's Day
F 1/6 | Army Day
F 3/21 | Nowruz
F 5/1 | Labour Day
F 7/14 | Republic Day
F 10/3 | National Day
F 12/10 | Victory Day
F 12/25 | Christmas Day
@ 🇰🇿|Kazakhstan
F 1/1 sub=we+hol | New Year's Day
F 1/2 sub=we+hol | New Year Holiday
F 1/7 | Orthodox Christmas
F 3/8 sub=we+hol | International Women's Day
F 3/21 | Nauryz
F 3/22 sub=we+hol | Nauryz (second day)
F 3/23 sub=we+hol | Nauryz (third day)
F 5/1 sub=we+hol | Unity Day
F 5/7 sub=we+hol | Defender of the Fatherland Day
F 5/9 sub=we+hol | Victory Day
F 7/6 sub=we+hol | Capital Day
F 8/30 sub=we+hol | Constitution Day
F 10/25 sub=we+hol | Republic Day
F 12/16 sub=we+hol | Independence Day
I 12/10 | Eid al-Adha
@ 🇰🇪|Kenya
F 1/1 sub=sun+hol | New Year's Day
GF | Good Friday
E 1 | Easter Monday
F 5/1 sub=sun+hol | Labour Day
F 6/1 sub=sun+hol | Madaraka Day
F 10/10 sub=sun+hol | Utamaduni Day
F 10/20 sub=sun+hol | Mashujaa Day
F 12/12 sub=sun+hol | Jamhuri Day
F 12/25 sub=sun+hol | Christmas Day
F 12/26 sub=sun+hol | Boxing Day
I 10/1 sub=sun+hol | Eid al-Fitr
I 12/10 sub=sun+hol | Eid al-Adha
E 0 | Easter Sunday
@ 🇽🇰|Kosovo
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/7 | Orthodox Christmas
F 2/17 | Independence Day
F 4/9 | Constitution Day
E 0 | Catholic Easter
O 0 | Orthodox Easter
F 5/1 | Labour Day
F 5/9 | Europe Day
F 12/25 | Catholic Christmas
I 10/1 | Eid al-Fitr
I 12/10 | Eid al-Adha
@ 🇱🇦|Laos
F 1/1 | New Year's Day
F 3/8 | International Women's Day
F 4/14 | Lao New Year
F 4/15 | Lao New Year (second day)
F 4/16 | Lao New Year (third day)
F 5/1 | Labour Day
F 10/20 | Lao Women's Union Day
F 12/2 | National Day
@ 🇱🇻|Latvia
F 1/1 | New Year's Day
GF | Good Friday
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/4 sub=we | Restoration of Independence Day
F 6/23 | Midsummer Eve
F 6/24 | Midsummer Day
F 11/18 | Proclamation Day
F 12/24 | Christmas Eve
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
F 12/31 | New Year's Eve
@ 🇱🇧|Lebanon
F 1/1 | New Year's Day
F 1/6 | Armenian Christmas
F 2/9 | St. Maron's Day
F 3/25 | Annunciation
GF | Good Friday
F 5/6 | Martyrs' Day
F 5/1 | Labour Day
F 5/25 | Resistance and Liberation Day
F 8/15 | Assumption Day
F 11/22 | Independence Day
F 12/25 | Christmas Day
@ 🇱🇾|Libya
F 2/17 | Revolution Day
F 5/1 | Labour Day
F 9/16 | Martyrs' Day
F 10/23 | Liberation Day
F 12/24 | Independence Day
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 12/9 | Arafat Day
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
@ 🇱🇹|Lithuania
F 1/1 | New Year's Day
F 2/16 | Restoration of the State Day
F 3/11 | Restoration of Independence Day
E 0 | Easter Sunday
E 1 | Easter Monday
F 5/1 | Labour Day
F 6/24 | St. John's Day
F 7/6 | Statehood Day
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 11/2 | All Souls' Day
F 12/24 | Christmas Eve
F 12/25 | Christmas Day
F 12/26 | Second Day of Christmas
N 1 0 5 | Mother's Day
@ 🇲🇾|Malaysia
F 1/1 sub=sun+hol | New Year's Day
F 2/1 | Federal Territory Day
GF | Good Friday
F 5/1 sub=sun+hol | Labour Day
N 1 1 6 | King's Birthday
F 6/1 | Gawai Dayak
F 7/22 sub=sun+hol | Sarawak Day
F 8/31 sub=sun+hol | National Day
F 9/16 sub=sun+hol | Malaysia Day
F 12/25 sub=sun+hol | Christmas Day
I 9/17 | Nuzul Al-Quran
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 12/10 | Eid al-Adha
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
K 8 1/1 | Chinese New Year
K 8 1/2 sub=sun | Chinese New Year (second day)
K 8 4/15 | Wesak Day
M 8 new 7 -1 sub=sun | Deepavali
@ 🇲🇦|Morocco
F 1/1 | New Year's Day
F 1/11 | Independence Manifesto Day
F 1/14 | Amazigh New Year
F 5/1 | Labour Day
F 7/30 | Throne Day
F 8/14 | Oued Ed-Dahab Day
F 8/20 | Revolution of the King and the People
F 8/21 | Youth Day
F 11/6 | Green March
F 11/18 | Independence Day
I 10/1 | Eid al-Fitr
I 12/10 | Eid al-Adha
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
F 10/31 from=2026 | Unity Day
@ 🇲🇲|Myanmar
F 1/4 | Independence Day
F 2/12 | Union Day
F 3/2 | Peasants' Day
F 3/27 | Armed Forces Day
F 4/13 | Thingyan
F 4/14 | Thingyan (second day)
F 4/15 | Thingyan (third day)
F 5/1 | Labour Day
F 7/19 | Martyrs' Day
F 12/25 | Christmas Day
@ 🇳🇵|Nepal
F 1/11 | Prithvi Jayanti
F 2/19 | Democracy Day
F 3/8 | International Women's Day
F 5/1 | Labour Day
F 5/28 | Republic Day
F 9/19 | Constitution Day
F 12/25 | Christmas Day
@ 🇳🇬|Nigeria
F 1/1 sub=we+hol | New Year's Day
GF | Good Friday
E 1 | Easter Monday
F 5/1 sub=we+hol | Workers' Day
F 6/12 sub=we+hol | Democracy Day
F 10/1 sub=we+hol | Independence Day
F 12/25 | Christmas Day
F 12/26 | Boxing Day
I 10/1 sub=we+hol | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 12/10 sub=we+hol | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 1/1 sub=we+hol | Islamic New Year
I 3/12 | Prophet's Birthday
@ 🇲🇰|North Macedonia
F 1/1 sub=sun+hol | New Year's Day
F 1/7 sub=sun+hol | Orthodox Christmas
F 1/19 sub=sun+hol | Epiphany
O 1 | Easter Monday
F 5/1 sub=sun+hol | Labour Day
F 5/24 sub=sun+hol | St. Cyril and Methodius Day
F 8/2 sub=sun+hol | Republic Day
F 8/28 sub=sun+hol | Dormition of the Mother of God
F 9/8 sub=sun+hol | Independence Day
F 10/11 sub=sun+hol | Day of the Uprising
F 10/23 sub=sun+hol | Macedonian Revolutionary Struggle Day
F 12/8 sub=sun+hol | St. Clement of Ohrid Day
F 11/22 sub=sun+hol | Day of the Albanian Alphabet
I 10/1 sub=sun | Eid al-Fitr
O 0 | Orthodox Easter Sunday
@ 🇵🇾|Paraguay
F 1/1 | New Year's Day
F 3/1 | Heroes' Day
E -3 | Maundy Thursday
GF | Good Friday
E 0 | Easter Sunday
F 5/1 | Labour Day
F 5/14 | Independence Day
F 5/15 | Independence Day (second day)
F 6/12 | Chaco Peace Day
F 8/15 | Foundation of Asunción
F 9/29 | Victory of Boquerón
F 12/8 | Virgin of Caacupé
F 12/25 | Christmas Day
@ 🇵🇪|Peru
F 1/1 | New Year's Day
E -3 | Maundy Thursday
GF | Good Friday
F 5/1 | Labour Day
F 6/7 | Flag Day
F 6/29 | St. Peter and St. Paul
F 7/28 | Independence Day
F 7/29 | Independence Day (second day)
F 8/6 | Battle of Junín
F 8/30 | St. Rose of Lima
F 10/8 | Battle of Angamos
F 11/1 | All Saints' Day
F 12/8 | Immaculate Conception
F 12/9 | Battle of Ayacucho
F 12/25 | Christmas Day
E 0 | Easter Sunday
F 7/23 from=2023 | Peruvian Air Force Day
@ 🇸🇳|Senegal
F 1/1 | New Year's Day
F 4/4 | Independence Day
E 1 | Easter Monday
F 5/1 | Labour Day
E 39 | Ascension Day
E 50 | Whit Monday
F 8/15 | Assumption Day
F 11/1 | All Saints' Day
F 12/25 | Christmas Day
I 10/1 sub=sun | Korité (Eid al-Fitr)
I 12/10 sub=sun | Tabaski (Eid al-Adha)
I 1/10 | Tamkharit (Ashura)
I 2/18 | Grand Magal of Touba
I 3/12 | Prophet's Birthday
@ 🇷🇸|Serbia
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 1/7 | Orthodox Christmas
F 2/15 sub=sun+hol | Statehood Day
F 2/16 sub=sun+hol | Statehood Day (second day)
O -2 | Good Friday
O 0 | Easter
O 1 | Easter Monday
F 5/1 | Labour Day
F 5/2 | Labour Day (second day)
F 5/9 | Victory Day
F 11/11 | Armistice Day
@ 🇸🇬|Singapore
F 1/1 sub=sun | New Year's Day
K 8 1/1 sub=sun | Chinese New Year
K 8 1/2 sub=sun | Chinese New Year (second day)
I 10/1 +1 sub=sun | Hari Raya Puasa
GF | Good Friday
F 5/1 sub=sun | Labour Day
K 8 4/15 sub=sun | Vesak Day
I 12/10 +1 sub=sun | Hari Raya Haji
F 8/9 sub=sun | National Day
M 8 new 7 -1 sub=sun | Deepavali
F 12/25 sub=sun | Christmas Day
@ 🇸🇰|Slovakia
F 1/1 | Republic Day
F 1/6 | Epiphany
GF | Good Friday
E 1 | Easter Monday
F 5/1 | Labour Day
F 5/8 | Victory over Fascism Day
F 7/5 | St. Cyril and Methodius Day
F 8/29 | Slovak National Uprising Day
F 9/1 | Constitution Day
F 9/15 | Our Lady of Sorrows
F 11/1 | All Saints' Day
F 11/17 | Struggle for Freedom and Democracy Day
F 12/24 | Christmas Eve
F 12/25 | Christmas Day
F 12/26 | St. Stephen's Day
@ 🇸🇮|Slovenia
F 1/1 | New Year's Day
F 1/2 | New Year Holiday
F 2/8 | Prešeren Day
E 0 | Easter Sunday
E 1 | Easter Monday
F 4/27 | Day of Uprising Against Occupation
F 5/1 | Labour Day
F 5/2 | Labour Day (second day)
F 6/25 | Statehood Day
F 8/15 | Assumption Day
F 10/31 | Reformation Day
F 11/1 | Remembrance Day
F 12/25 | Christmas Day
F 12/26 | Independence and Unity Day
E 49 | Whit Sunday
@ 🇱🇰|Sri Lanka
M 5.5 poya 10 | Duruthu Full Moon Poya Day
F 1/14 | Tamil Thai Pongal Day
M 5.5 poya 11 | Navam Full Moon Poya Day
F 2/4 | Independence Day
M 5.5 new 11 -2 | Mahasivarathri Day
M 5.5 poya 12 | Medin Full Moon Poya Day
I 10/1 +1 | Id-Ul-Fitr (Ramazan Festival Day)
M 5.5 poya 1 | Bak Full Moon Poya Day
F 4/13 | Day before Sinhala and Tamil New Year
F 4/14 | Sinhala and Tamil New Year
GF | Good Friday
F 5/1 | May Day
M 5.5 poya 2 | Vesak Full Moon Poya Day
M 5.5 poya 2 +1 | Day following Vesak Full Moon Poya Day
I 12/10 +1 | Id-Ul-Alha (Hajj Festival Day)
M 5.5 poya A | Adhi Full Moon Poya Day
M 5.5 poya 3 | Poson Full Moon Poya Day
M 5.5 poya 4 | Esala Full Moon Poya Day
I 3/12 +1 | Milad-Un-Nabi (Holy Prophet's Birthday)
M 5.5 poya 5 | Nikini Full Moon Poya Day
M 5.5 poya 6 | Binara Full Moon Poya Day
M 5.5 poya 7 | Vap Full Moon Poya Day
M 5.5 new 7 -1 | Deepavali Festival Day
M 5.5 poya 8 | Il Full Moon Poya Day
M 5.5 poya 9 | Unduvap Full Moon Poya Day
F 12/25 | Christmas Day
F 1/1 | New Year's Day
@ 🇸🇩|Sudan
F 1/1 | Independence Day
F 1/7 | Coptic Christmas
F 12/25 | Christmas Day
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 10/1 +2 | Eid al-Fitr (third day)
I 10/1 +3 | Eid al-Fitr (fourth day)
I 12/10 | Eid al-Adha
I 12/10 +1 | Eid al-Adha (second day)
I 12/10 +2 | Eid al-Adha (third day)
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
F 12/19 | Revolution Day
O 0 | Coptic Easter
@ 🇸🇾|Syria
F 1/1 | New Year's Day
F 3/21 | Mother's Day
F 4/17 | Evacuation Day
E 0 | Easter
F 3/8 | Revolution Day
F 5/1 | Labour Day
F 5/6 | Martyrs' Day
F 10/6 | October Liberation War Day
F 12/25 | Christmas Day
@ 🇹🇼|Taiwan
F 1/1 sub=near | Founding Day of the Republic of China
F 2/28 sub=sun | Peace Memorial Day
F 4/4 | Children's Day
F 5/1 | Labour Day
F 9/28 | Teachers' Day
F 10/10 sub=sun | National Day
F 10/25 | Retrocession Day
F 12/25 | Constitution Day
K 8 1/1 -1 | Lunar New Year's Eve
K 8 1/1 | Lunar New Year
K 8 1/2 | Lunar New Year (second day)
K 8 1/3 | Lunar New Year (third day)
K 8 1/4 | Lunar New Year (fourth day)
S 8 15 sub=sun | Tomb Sweeping Day
K 8 5/5 | Dragon Boat Festival
K 8 8/15 | Mid-Autumn Festival
@ 🇹🇿|Tanzania
F 1/1 | New Year's Day
F 1/12 | Zanzibar Revolution Day
GF | Good Friday
E 1 | Easter Monday
F 4/26 | Union Day
F 5/1 | Labour Day
F 7/7 | Saba Saba Day
F 8/8 | Nane Nane Day
F 10/14 | Nyerere Day
F 12/9 | Independence Day
F 12/25 | Christmas Day
F 12/26 | Boxing Day
I 10/1 | Eid al-Fitr
I 10/1 +1 | Eid al-Fitr (second day)
I 12/10 | Eid al-Adha
I 3/12 | Prophet's Birthday
F 4/7 | Karume Day
@ 🇹🇭|Thailand
F 1/1 | New Year's Day
F 4/6 | Chakri Memorial Day
F 4/13 | Songkran
F 4/14 | Songkran (second day)
F 4/15 | Songkran (third day)
F 5/1 | Labour Day
F 5/4 | Coronation Day
F 6/3 | Queen Suthida's Birthday
F 7/28 | King Vajiralongkorn's Birthday
F 8/12 | Queen Mother's Birthday
F 10/13 | King Bhumibol Memorial Day
F 10/23 | Chulalongkorn Day
F 12/5 | King Bhumibol's Birthday
F 12/10 | Constitution Day
F 12/31 | New Year's Eve
K 7 1/full | Makha Bucha
K 7 4/full | Visakha Bucha
K 7 6/full | Asalha Bucha
K 7 6/full +1 | Buddhist Lent Day
@ 🇹🇳|Tunisia
F 1/1 | New Year's Day
F 1/14 | Revolution and Youth Day
F 3/20 | Independence Day
F 4/9 | Martyrs' Day
F 5/1 | Labour Day
F 7/25 | Republic Day
F 8/13 | Women's Day
F 10/15 | Evacuation Day
I 10/1 | Eid al-Fitr
I 12/10 | Eid al-Adha
I 1/1 | Islamic New Year
I 3/12 | Prophet's Birthday
@ 🇺🇿|Uzbekistan
F 1/1 sub=we+hol | New Year's Day
F 3/8 sub=we+hol | International Women's Day
F 3/21 sub=we+hol | Navruz
F 5/9 sub=we+hol | Remembrance Day
F 9/1 sub=we+hol | Independence Day
F 10/1 sub=we+hol | Teachers' Day
F 12/8 sub=we+hol | Constitution Day
I 10/1 sub=we+hol | Eid al-Fitr
I 12/10 sub=we+hol | Eid al-Adha
@ 🇻🇳|Vietnam
F 1/1 | New Year's Day
K 7 1/1 -1 | Tết Eve
K 7 1/1 | Tết (Lunar New Year)
K 7 1/2 | Tết (second day)
K 7 1/3 | Tết (third day)
K 7 1/4 | Tết (fourth day)
K 7 3/10 | Hùng Kings' Commemoration Day
F 4/30 | Reunification Day
F 5/1 | Labour Day
F 9/2 | National Day
F 9/1 | National Day Holiday
F 11/24 from=2026 | Vietnam Culture Day
@ 🇾🇪|Yemen
F 1/1 | New Year's Day
F 5/1 | Labour Day
F 5/22 | Unity Day
F 9/26 | Revolution Day
F 10/14 | Liberation Day
F 11/30 | Independence Day
@ 🇿🇲|Zambia
F 1/1 sub=sun+hol | New Year's Day
F 3/8 sub=sun+hol | International Women's Day
F 3/12 sub=sun+hol | Youth Day
GF | Good Friday
E 1 | Easter Monday
F 4/28 sub=sun+hol | Kenneth Kaunda Day
F 5/1 sub=sun+hol | Labour Day
F 5/25 sub=sun+hol | Africa Freedom Day
N 1 1 7 | Heroes' Day
C 2 7/2 after | Unity Day
N 1 1 8 | Farmers' Day
F 10/18 sub=sun+hol | National Day of Prayer
F 10/24 sub=sun+hol | Independence Day
F 12/25 sub=sun+hol | Christmas Day
@ 🇿🇼|Zimbabwe
F 1/1 | New Year's Day
F 2/21 | Robert Mugabe National Youth Day
GF | Good Friday
E 1 | Easter Monday
F 4/18 | Independence Day
F 5/1 | Workers' Day
F 5/25 | Africa Day
N 2 1 8 | Heroes' Day
N 2 2 8 | Defence Forces Day
F 12/22 | Unity Day
F 12/25 | Christmas Day
F 12/26 | Boxing Day
`;
