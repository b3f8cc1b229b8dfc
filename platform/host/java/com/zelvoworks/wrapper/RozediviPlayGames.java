package com.zelvoworks.wrapper;

import com.zelvoworks.host.Journal;

/** Stand-in: Google Play Games. Calls go to the journal; answers come from it. */
public final class RozediviPlayGames {
    private RozediviPlayGames() {}

    public static boolean getSignedInGPGS() { return Journal.callBoolean(false); }
    public static void getLeaderboardGPGS() { Journal.call(); }
    public static void submitScoreGPGS(int score, String leaderboard) { Journal.call(score, leaderboard); }
    public static String getPlayerNameGPGS() { return Journal.callString(""); }
    public static boolean isScoreLoaded(String leaderboard) { return Journal.callBoolean(false, leaderboard); }
    public static int getScore(String leaderboard) { return Journal.callInt(0, leaderboard); }
}
