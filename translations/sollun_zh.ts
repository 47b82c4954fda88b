<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
        <translation>倒计时
3,2,1
开始录制</translation>
    </message>
    <message>
        <source>倒计时
3</source>
        <translation>倒计时
3</translation>
    </message>
    <message>
        <source>倒计时
2</source>
        <translation>倒计时
2</translation>
    </message>
    <message>
        <source>倒计时
1</source>
        <translation>倒计时
1</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>开始录制</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Errno...</source>
        <translation>Errno... 未设置资料库文件夹，请先在主程序的设置中选择。</translation>
    </message>
    <message>
        <source>程序运行中！</source>
        <translation>程序运行中！</translation>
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
        <translation>等待录制:</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>正在录制</source>
        <translation>正在录制</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>开始录制</translation>
    </message>
    <message>
        <source>暂停录制</source>
        <translation>暂停录制</translation>
    </message>
    <message>
        <source>保存结果</source>
        <translation>保存结果</translation>
    </message>
    <message>
        <source>视频录制失败！请重新录制</source>
        <translation>视频录制失败！请重新录制</translation>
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
        <translation>正在停止录像，请稍后...</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>开始录制</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>Sollun</name>
    <message>
        <source>A recording is already running.</source>
        <translation>已有录像正在进行。</translation>
    </message>
    <message>
        <source>No file name for the recording.</source>
        <translation>录像没有文件名。</translation>
    </message>
    <message>
        <source>Monitor %1 does not exist.</source>
        <translation>显示器 %1 不存在。</translation>
    </message>
    <message>
        <source>The recording region lies outside monitor %1.</source>
        <translation>录制区域不在显示器 %1 内。</translation>
    </message>
    <message>
        <source>Screen recording is not supported on a Wayland session yet; please log in to an X11 session.</source>
        <translation>暂不支持在 Wayland 会话中录屏，请登录 X11 会话。</translation>
    </message>
    <message>
        <source>No X11 display to record.</source>
        <translation>没有可录制的 X11 显示。</translation>
    </message>
</context>
</TS>