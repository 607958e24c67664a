// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
T  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
'    // Only names were written: the blocks and declarations are the input' s own.for (const QChar c :
                                                                                       {u'{', u'}', u';',
                                                                                        u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
-  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c:{u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
-  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c:{u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
O  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
k  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
v  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
v  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
v  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
v  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
'    // Only names were written: the blocks and declarations are the input' s own.for (const QChar c :
                                                                                       {u'{', u'}', u';',
                                                                                        u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
v  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    x  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    b  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    '    // Only names were written: the blocks and declarations are the input' s own.for (const QChar c
                                                                                           : {u'{', u'}',
                                                                                              u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c),
                   sheet.toStdString() + " -> " +
                       once.toStdString());)  // Only names were written: the blocks and declarations are the
                                              // input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
#// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
<  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
#// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
<  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
#// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
<  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
#// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
<  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
#// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
#// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
/  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
V  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
R  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
x  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
V  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
M  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
I  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    *  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    *  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    *  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    *  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c),
                   sheet.toStdString() + " -> " +
                       once.toStdString());)  // Only names were written: the blocks and declarations are the
                                              // input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
{  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    f  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    u  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    z  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    z  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
0  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
}  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
x  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
V  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
M  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
T  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
O  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
I  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    8  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    _  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    *  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    _  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c),
                   sheet.toStdString() + " -> " +
                       once.toStdString());)  // Only names were written: the blocks and declarations are the
                                              // input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
{  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    Q  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    Q  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
U  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
f  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
8  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
_    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
<    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
*    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
,    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
_    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
<    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
q    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
U  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
_  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
H  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
E  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
K  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    R  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        h  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        ,  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
                [  // Only names were written: the blocks and declarations are the input's own.
                    for (const QChar c
                         : {u'{', u'}', u';', u':'})
                        FUZZ_CHECK(once.count(c) == sheet.count(c),
                                   sheet.toStdString() + " -> " + once.toStdString());
]  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        (  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            c  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            o  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            Q  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            S  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            g  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            L  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            &  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " +
                               once.toStdString());)  // Only names were written: the blocks and declarations
                                                      // are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        {  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            u  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            Q  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            S  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            g  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            L  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            (  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " +
                                   once.toStdString());)  // Only names were written: the blocks and
                                                          // declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            ;  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
        }  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            .  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
U  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
_  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
H  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
E  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
K  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    R  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        h  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        ,  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
                [  // Only names were written: the blocks and declarations are the input's own.
                    for (const QChar c
                         : {u'{', u'}', u';', u':'})
                        FUZZ_CHECK(once.count(c) == sheet.count(c),
                                   sheet.toStdString() + " -> " + once.toStdString());
]  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        (  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            c  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            o  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            Q  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            S  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            g  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            L  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            &  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " +
                               once.toStdString());)  // Only names were written: the blocks and declarations
                                                      // are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        {  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            u  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                    once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            ;  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " + once.toStdString());
        }  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            .  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
[  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
]  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    L  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    &  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
{  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    Q  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    L  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    {  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        Q  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        S  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        g  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        L  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        l  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        (  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            "    // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            F  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            c  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            O  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            "    // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " +
                               once.toStdString());)  // Only names were written: the blocks and declarations
                                                      // are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    }  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ;  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    f  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
&    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
:    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    f  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        a  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        m  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        !  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        =  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        l  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        d  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                    sheet.toStdString() + " -> " + once.toStdString());
            .  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
        f  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        o  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        (  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " +
                               once.toStdString());)  // Only names were written: the blocks and declarations
                                                      // are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    <  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    <  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    m  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ;  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    u  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ;  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
}  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
R  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
0  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
R  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                sheet.toStdString() + " -> " + once.toStdString());
        [  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            &  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
]  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        c  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        o  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        Q  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        S  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        r  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        g  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        L  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        i  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        &  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        a  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        m  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    {  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        +  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        +  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        c  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        l  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        l  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        ;  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        F  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        U  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        Z  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        Z  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        _  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        C  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        H  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        E  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        C  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        K  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        (  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            !  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
                .  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            E  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            p  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            y  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            (  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " +
                                   once.toStdString());)  // Only names were written: the blocks and
                                                          // declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            &  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            &  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
                .  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
            f  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            o  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            (  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " +
                                   once.toStdString());)  // Only names were written: the blocks and
                                                          // declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            =  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            =  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            Q  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            S  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            g  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            L  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            l  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            (  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                "    // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                F  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                a  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                c  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                e  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                O  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                n  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                e  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
                "    // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " +
                                   once.toStdString());)  // Only names were written: the blocks and
                                                          // declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            ,  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            o  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            c  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
                .  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            o  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            S  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            d  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            S  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            i  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            g  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            (  // Only names were written: the blocks and declarations are the input's own.
                for (const QChar c
                     : {u'{', u'}', u';', u':'})
                    FUZZ_CHECK(once.count(c) == sheet.count(c),
                               sheet.toStdString() + " -> " +
                                   once.toStdString());)  // Only names were written: the blocks and
                                                          // declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'})
                FUZZ_CHECK(once.count(c) == sheet.count(c),
                           sheet.toStdString() + " -> " +
                               once.toStdString());)  // Only names were written: the blocks and declarations
                                                      // are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        ;  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        t  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        u  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        r  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        n  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c : {u'{', u'}', u';', u':'}) FUZZ_CHECK(
                once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        ;  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
        // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    }  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
U  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
_  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
H  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
E  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
K  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    ,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            .  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
q  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
y  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
p  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
0  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
w  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    <  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            .  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    &  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    &  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    <  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
            .  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    (  // Only names were written: the blocks and declarations are the input's own.
        for (const QChar c
             : {u'{', u'}', u';', u':'})
            FUZZ_CHECK(
                once.count(c) == sheet.count(c),
                sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks
                                                                      // and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    &  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    &  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    c  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                sheet.toStdString() + " -> " + once.toStdString());
        [  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
]  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    =  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
    t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                sheet.toStdString() + " -> " + once.toStdString());
        [  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            s  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            a  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            m  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
            e  // Only names were written: the blocks and declarations are the input's own.
            for (const QChar c
                 : {u'{', u'}', u';', u':'}) FUZZ_CHECK(once.count(c) == sheet.count(c),
                                                        sheet.toStdString() + " -> " + once.toStdString());
]  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(
            once.count(c) == sheet.count(c),
            sheet.toStdString() + " -> " + once.toStdString());)  // Only names were written: the blocks and
                                                                  // declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
+  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
+  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
F  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
U  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Z  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
_  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
H  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
E  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
C  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
K  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
=    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
|    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
|    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
!    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
0    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
,    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
     // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
c    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
Q    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
L    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
l    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
}  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
"    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
|  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
|  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
a  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
m  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
>  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
0  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
,  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
s  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
h  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
.  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
o  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
d  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
S  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
i  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
g  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
(  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c
         : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c),
                   sheet.toStdString() + " -> " +
                       once.toStdString());)  // Only names were written: the blocks and declarations are the
                                              // input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
)    // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
e  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
t  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
u  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
r  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
n  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
0  // Only names were written: the blocks and declarations are the input's own.
    for (const QChar c : {u'{', u'}', u';', u':'})
        FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
;  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
}  // Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());

// Only names were written: the blocks and declarations are the input's own.
for (const QChar c : {u'{', u'}', u';', u':'})
    FUZZ_CHECK(once.count(c) == sheet.count(c), sheet.toStdString() + " -> " + once.toStdString());
