 ipp_fr_1,5
ipp_fr_2,2012.
ipp_fr_3,Obrt Šljiva
ipp_fr_4,10000 Zagreb, Ilica 1
ipp_fr_5,12345678903
ipp_fr_21,Æiro
ipp_fr_22,Zagreb
