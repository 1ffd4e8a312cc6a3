/*
 * Writes three small count lists of one, two and three words to a temporary folder, has
 * NgramCompiler read them, and returns the compiled model as bytes, so callers need no file of
 * their own.
 */
#pragma once
// A small language model compiled from count lists the way the build compiles the shipped ones.
#include "language/NgramCompiler.h"

#include "TestFiles.h"

#include <QByteArray>
#include <QTemporaryDir>

inline QByteArray smallLanguageModelData()
{
    QTemporaryDir folder;
    // The comma entry is quoted because a comma also separates the columns.
    writeAll(folder.filePath("1.csv"),
             "ngram,freq,cumshare\n"
             "the,5000,0.2\nI,3000,0.3\nto,2800,0.4\nwould,900,0.42\nlike,800,0.44\n"
             "do,700,0.45\nnot,650,0.46\nline,300,0.47\nlight,250,0.48\nlive,200,0.49\n"
             "tea,150,0.5\n\",\",4000,0.6\nknow,120,0.61\nhello,100,0.62\n");
    // "I 'm" contains 'm, which the single-word list does not have.
    writeAll(folder.filePath("2.csv"),
             "ngram,freq\nI would,600\nwould like,500\nlike to,300\nI 'm,400\n"
             "do not,300\n\"the ,\",50\n");
    writeAll(folder.filePath("3.csv"), "ngram,freq\nI would like,400\nwould like to,250\nI do not,200\n");
    NgramCompiler compiler(QStringLiteral("en"));
    // A failure here is reported without stopping the function, so compile() runs either way.
    EXPECT_TRUE(compiler.addCorpus({folder.filePath("1.csv"), folder.filePath("2.csv"), folder.filePath("3.csv")}, 1));
    return compiler.compile();
}
