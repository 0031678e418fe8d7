#pragma once

// What the controls rely on in Qt beyond its documented API. Each room that relies on Qt's
// internals keeps a list of its own (this one, forms/, desktop/linux/, accessibility/): what is
// assumed, the Qt releases where it was read in Qt's sources and tried, and the test that fails
// when it stops holding. A binary built against one Qt runs on later ones (one built on Qt 6.4
// runs on 6.8), so code that relies on an item decides at run time, on the Qt the program runs
// on, and is never switched off by a Qt newer than those read: a guard is either open upwards
// or decided by what Qt actually does (accessibility/QtInternals.h has the version guards).
//
// 1. The paste entry of QLineEdit's standard context menu (qlineedit.cpp): an action of the
//    menu whose triggered() is connected to the field's paste() slot, by name on 6.4.2
//    (SIGNAL(triggered()), SLOT(paste())), by member pointer in later sources. TEdit.cpp takes
//    the entry that either connection leads from and connects it to its own paste of the first
//    line; where neither holds, the entry pastes as Qt's does, the whole text. Read and tried:
//    6.4.2, 6.8.2. Fails: controls_tests (Edit.PasteTakesTheTextUpToItsFirstLineBreak, the
//    context menu's rows).
//
// 2. The order of a line edit's notices as a text is set (qwidgetlinecontrol.cpp,
//    finishChange, internalSetText): textChanged first, then the caret's cursorPositionChanged,
//    then the accessibility event of the new text with the caret's place. TEdit.cpp puts the
//    caret in front on textChanged, so that a text set by the program leaves it there, told of
//    no move to the end and back; were the order another, setText() would still put it in
//    front afterwards, told of both moves as before. Read: 6.4.2; tried: 6.4.2, 6.8.2. Fails:
//    controls_tests (Edit.ATextSetByTheProgramShowsFromItsFirstCharacter).
