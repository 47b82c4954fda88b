<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CountdownWidget</name>
    <message>
        <source>Sollun</source>
        <translation>Sollun</translation>
    </message>
    <message>
        <source>倒计时
3,2,1
开始录制</source>
        <translation>Countdown
3,2,1
Recording starts</translation>
    </message>
    <message>
        <source>倒计时
3</source>
        <translation>Countdown
3</translation>
    </message>
    <message>
        <source>倒计时
2</source>
        <translation>Countdown
2</translation>
    </message>
    <message>
        <source>倒计时
1</source>
        <translation>Countdown
1</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Start recording</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Errno...</source>
        <translation>Errno... The Library folder is not set. Open the settings of the main program and choose it first.</translation>
    </message>
    <message>
        <source>程序运行中！</source>
        <translation>The program is already running!</translation>
    </message>
</context>
<context>
    <name>RecordCtrl</name>
    <message>
        <source>Sollun</source>
        <translation>Sollun</translation>
    </message>
    <message>
        <source>等待录制:</source>
        <translation>Waiting:</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>正在录制</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>暂停录制</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>保存结果</source>
        <translation>Save result</translation>
    </message>
    <message>
        <source>视频录制失败！请重新录制</source>
        <translation>Video recording failed! Please record again.</translation>
    </message>
</context>
<context>
    <name>RecordWidget</name>
    <message>
        <source>Sollun</source>
        <translation>Sollun</translation>
    </message>
    <message>
        <source>正在停止录像，请稍后...</source>
        <translation>Stopping the recording, please wait...</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>Sollun</name>
    <message>
        <source>A recording is already running.</source>
        <translation>A recording is already running.</translation>
    </message>
    <message>
        <source>No file name for the recording.</source>
        <translation>No file name for the recording.</translation>
    </message>
    <message>
        <source>Monitor %1 does not exist.</source>
        <translation>Monitor %1 does not exist.</translation>
    </message>
    <message>
        <source>The recording region lies outside monitor %1.</source>
        <translation>The recording region lies outside monitor %1.</translation>
    </message>
    <message>
        <source>Screen recording is not supported on a Wayland session yet; please log in to an X11 session.</source>
        <translation>Screen recording is not supported on a Wayland session yet; please log in to an X11 session.</translation>
    </message>
    <message>
        <source>No X11 display to record.</source>
        <translation>No X11 display to record.</translation>
    </message>
</context>
</TS>