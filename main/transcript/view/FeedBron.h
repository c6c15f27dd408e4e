#pragma once

#include "transcript/view/ChatVlak.h"
#include "transcript/view/TranscriptRij.h"

#include <QString>

// What stands around the feed's rows.
struct FeedKader {
    // Under the rows: nothing, a text, or the empty-feed hint.
    enum class Staart { niets, geenTranscript, geenTreffers, leegHint };
    Staart staart = Staart::niets;
    QString zoekterm; // the term with no matches
    bool autoscroll = true;
    // The tour wants the list scrolled up: the jump button shows even at the end.
    bool tourOmhoog = false;
    // The interface language: a switch sets the texts under the rows anew.
    QString taal;
    bool operator==(const FeedKader&) const = default;
};

// Where the feed's rows get their look from: read each frame under observation.
class FeedBron {
public:
    virtual ~FeedBron() = default;
    virtual FeedKader kader() = 0;
    // Reads what every row's look depends on; true when that changed since the last call.
    virtual bool lookGewijzigd() = 0;
    // A row made from its item in the look last read.
    virtual TranscriptRegelWeergave regelRij(const TxRegel& regel) = 0;
    virtual ChatRij::Weergave chatRij(const ChatBericht& bericht) = 0;
};
